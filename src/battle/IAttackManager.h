#pragma once

#include "common/AttackType.h"

class UnitBase;

// What the battle units ask of the attack service: one attack of a pattern fired for a unit from
// its shot origin. Enemies and traps fire with isEnemy true and isSkille false, so the shot belongs
// to the enemy side and takes its speed, reach and picture from the unit's row.
class IAttackManager {
public:
    virtual ~IAttackManager() = default;

    virtual void SetAttack(AttackType attackType, UnitBase& unit, bool isEnemy, bool isSkille) = 0;
};
