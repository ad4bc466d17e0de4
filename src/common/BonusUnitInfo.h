#pragma once

// A bonus unit of the season or weekly dungeon: which unit scores more, and by what multiple.
class BonusUnitInfo {
public:
    int index = 0;
    int unitIndex = 0;
    float bonusMultiple = 0.0f;
    bool isUse = false;

    void SetBonusUnit(int slot, int unit, float multiple) {
        index = slot;
        unitIndex = unit;
        bonusMultiple = multiple;
        isUse = false;
    }
};
