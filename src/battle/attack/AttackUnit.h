#pragma once

#include "common/UnitBaseData.h"
#include "engine/core/Vector3.h"

class Attack;
class IAttackUnit;
class UnitBase;

// The attacks' view of the unit that fires or owns an attack (none allowed: then it answers
// nothing and marks nothing). Every unit gives its shot picture, its aim and its row: the player row
// of a squad member, the enemy row of an enemy, the trap row of a trap. A unit that implements
// IAttackUnit answers through it, and only such a unit (a squad member) has applied stats, squad
// factors, a skill shot count, a once-only mark, a last attack, and can hide while it charges.
class AttackUnit {
public:
    explicit AttackUnit(UnitBase* unit);

    explicit operator bool() const { return unit != nullptr; }
    UnitBase* Unit() const { return unit; }

    int GetAttackImage(bool isSkille);
    // 0 damage, 1 range, 3 knock-back, 4 bullet speed; 0 without stats.
    float GetApplyStats(int index) const;
    void GetDataValue(int index, float& value);
    void GetBuffValue(int index, float& value);
    void GetStats(int& value);
    void ActiveOnElement(bool isActive);
    const UnitBaseData& UnitRow() const;
    engine::Vector3 ShootTarget() const;
    void SetOnceAttack(bool onceAttack);
    void SetLastAttack(Attack& attack);

private:
    UnitBase* unit;
    IAttackUnit* own;
};
