#pragma once

namespace engine {
class GameObject;
}
class UnitBase;

// What a squad member does when an enemy or a trap touches it; the member's unit component carries
// it.
class ISquadContact {
public:
    virtual ~ISquadContact() = default;

    // Body contact with the enemy or trap: 1 the member fell, 2 it was hit while invincible, 0 in
    // every other case (the member survives).
    virtual int SetDamaged(UnitBase& enemy) = 0;
    // The flash shown when the member knocks an enemy back; none when it has none.
    virtual engine::GameObject* KnockBackEffect() const = 0;
};
