#pragma once

// One enemy kind of the spawner's list: its budget cost, and for a boss kind its cool-down.
class UnitRatioInfo {
public:
    UnitRatioInfo(int ratio, int index, float coolTime, bool bossType)
        : ratio(ratio), index(index), bossType(bossType), coolTime(coolTime) {}

    int ratio = 0;
    // The kind (enemyIndex).
    int index = 0;
    bool bossType = false;
    // The boss cool-down is running.
    bool on = true;
    // Seconds of the cool-down so far.
    float coolTime = 0.0f;

    void ResetCoolTime() {
        coolTime = 0.0f;
        on = false;
    }
};
