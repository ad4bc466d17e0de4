#pragma once

class Attack;

// Whatever an attack can hit: the battle units, and the attacks themselves (so attacks can hit
// attacks). The attack calls it on contact.
class IDamaged {
public:
    virtual ~IDamaged() = default;

    virtual void SetDamaged(Attack& attack) = 0;
};
