#pragma once

#include "common/AttackType.h"
#include "engine/core/Vector3.h"

class UnitBase;

// What the battle units ask of the attack service: one attack of a pattern fired for a unit from
// its shot origin. Enemies and traps fire with isEnemy true and isSkille false, so the shot belongs
// to the enemy side and takes its speed, reach and picture from the unit's row.
class IAttackManager {
public:
    virtual ~IAttackManager() = default;

    virtual void SetAttack(AttackType attackType, UnitBase& unit, bool isEnemy, bool isSkille) = 0;
    // A persistent pattern: its owner fires no more until the attack ends.
    virtual bool CheckOnceAttack(int attackType) const = 0;
    // One ownerless squad shot of a pattern, with its picture, start, direction, damage, speed,
    // reach, knock-back and effect pictures (the horn pickup).
    virtual void CreateSystemAttack(AttackType attackType, int attackImageIndex, engine::Vector3 position,
                                    engine::Vector3 dir, float damage, float moveSpeed, float length, float knockBack,
                                    int destroyEffect, int damagedEffect) = 0;
};
