#pragma once

#include "common/UnitBaseData.h"
#include "engine/core/Vector3.h"

class Attack;

// What the attacks ask of a squad member that fires them, beyond what every UnitBase gives (see
// AttackUnit): the picture and stats of its shots, the row they are made from, its aim, its charge,
// and the marks of its once-only and last attack. The squad member's class implements it next to
// UnitBase.
class IAttackUnit {
public:
    virtual ~IAttackUnit() = default;

    // The pool image of the unit's shot (of its skill for a skill shot); plays the shot's sound.
    virtual int GetAttackImage(bool isSkille) = 0;
    // An applied stat: 0 damage, 1 range, 3 knock-back, 4 bullet speed.
    virtual float GetApplyStats(int index) const = 0;
    // Add to `value` the stat with the squad's factors (1: range), and the squad buff (0 damage,
    // 1 range, 2 speed); a unit outside the squad adds nothing.
    virtual void GetDataValue(int index, float& value) = 0;
    virtual void GetBuffValue(int index, float& value) = 0;
    // Writes the unit's skill shot count.
    virtual void GetStats(int& value) = 0;
    // Shows or hides the unit (a squad member that charges as its own attack).
    virtual void ActiveOnElement(bool isActive) = 0;
    // The row the unit's shots take their kind, speed, range and effects from: the player, enemy or
    // trap row.
    virtual const UnitBaseData& UnitRow() const = 0;
    // Where the unit aims; the zero vector for none.
    virtual engine::Vector3 ShootTarget() const = 0;
    // The unit's once-only attack is out (it fires no more) or over.
    virtual void SetOnceAttack(bool onceAttack) = 0;
    virtual void SetLastAttack(Attack& attack) = 0;
};
