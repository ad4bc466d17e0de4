#pragma once

class SkillData;

// What the attacks ask of a squad member beyond any unit: its skill row, its count of live skill
// shots and held skill, the squad buffs it fights with, and the buff effects shown on it.
class ISquadAttackUnit {
public:
    virtual ~ISquadAttackUnit() = default;

    // The hero's skill row; none for a normal unit.
    virtual const SkillData* SkillRow() const = 0;
    virtual int SkilleCount() const = 0;
    virtual void SetSkilleCount(int count) = 0;
    virtual void SetUsingSkill(bool isUsingSkill) = 0;
    // The squad damage buff as a factor (percent x 0.01) and the range buff value.
    virtual float BuffDamage() const = 0;
    virtual float BuffRange() const = 0;
    // 1 speed, 2 range, 3 damage.
    virtual void BuffEffect(int num, bool on) = 0;
};
