#pragma once

#include <cstdint>

// A bonus unit of the season or weekly dungeon: the slot, the unit and its damage multiple.
class BonusUnitInfo {
public:
    std::int32_t index = 0;
    std::int32_t unitIndex = 0;
    float bonusMultiple = 0.0f;
    bool isUse = false;

    std::int32_t UnitIndex() const { return unitIndex; }
    void SetUnitIndex(std::int32_t value) { unitIndex = value; }
    float BonusMultiple() const { return bonusMultiple; }
    void SetBonusMultiple(float value) { bonusMultiple = value; }
    bool IsUse() const { return isUse; }
    void SetIsUse(bool value) { isUse = value; }

    void SetBonusUnit(std::int32_t slot, std::int32_t unit, float multiple) {
        index = slot;
        unitIndex = unit;
        bonusMultiple = multiple;
        isUse = false;
    }
};
