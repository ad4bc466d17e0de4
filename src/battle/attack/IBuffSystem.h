#pragma once

#include "common/AttackType.h"

class Player;

// The squad buffs that units with a buff attack type lend the whole squad: speed and damage in
// percent (100 at rest) and range.
class IBuffSystem {
public:
    virtual ~IBuffSystem() = default;

    // A buff type adds `d` to that buff's unit count and recomputes it; other types do nothing.
    virtual void BuffValue(AttackType attackType, float d) = 0;
    // Shows on one unit the effects of the buffs in force (a unit that joins).
    virtual void SetBuffEffect(Player& player) = 0;
    virtual float BuffSpeed() const = 0;
    virtual float BuffDamage() const = 0;
    virtual float BuffRange() const = 0;
};
