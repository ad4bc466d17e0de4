#pragma once

// What the attacks ask of the squad manager: the factors of its timed power and range buffs, and
// the re-sorting of the squad when a member hides to charge and when it comes back.
class IAttackSquad {
public:
    virtual ~IAttackSquad() = default;

    // 2 while the timed buff runs, else 1.
    virtual float GetPowerValue() const = 0;
    virtual float GetRangeValue() const = 0;
    // The squad by range again (a member is back).
    virtual void BubbleSort() = 0;
    // Shown members ahead of hidden ones, the input centre on the first.
    virtual void ActiveSort() = 0;
};
