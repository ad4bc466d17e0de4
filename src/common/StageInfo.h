#pragma once

#include "common/RewardInfo.h"
#include "common/StageType.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// One stage: its kind and number, field, threat-budget pacing, boss and first-clear reward.
class StageInfo {
public:
    StageType stageType = StageType::CampaignStage;
    std::int32_t stageIndex = 0;
    std::int32_t mapIndex = 0;
    std::int32_t mapWeatherIndex = 0;
    float startRatio = 0.0f;
    float ratioKillAddValue = 0.0f;
    float startCreateSpeedTime = 0.0f;
    float warningTime = 0.0f;
    float ratioTimeAddValue = 0.0f;
    float bossRatio = 0.0f;
    std::int32_t bossIndex = 0;
    std::int32_t clearType = 0;
    // Shared with the copies made by SetTageInfo.
    std::shared_ptr<std::vector<std::int32_t>> monsterIndexs;
    std::shared_ptr<RewardInfo> firstClearRewardInfo = std::make_shared<RewardInfo>();

    explicit StageInfo(int monsterLength)
        : monsterIndexs(std::make_shared<std::vector<std::int32_t>>(static_cast<std::size_t>(monsterLength), 0)) {}
    // A stage holding the enemy list and the reward given (which the loader makes beside its row).
    StageInfo(std::shared_ptr<std::vector<std::int32_t>> monsterIndexs,
              std::shared_ptr<RewardInfo> firstClearRewardInfo)
        : monsterIndexs(std::move(monsterIndexs)), firstClearRewardInfo(std::move(firstClearRewardInfo)) {}

    // Copies every field of `stageInfo`; the enemy list and the reward are shared.
    void SetTageInfo(const StageInfo& stageInfo) { *this = stageInfo; }
};
