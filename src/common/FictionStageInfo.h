#pragma once

#include "common/RewardInfo.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// One stage of a destiny or side story. isEvent is -1 for a battle, else the story chapter it plays.
class FictionStageInfo {
public:
    std::int32_t fictionType = 0;
    std::int32_t fictionIndex = 0;
    std::int32_t isEvent = 0;
    // The heroes the stage asks for, -1 for an empty slot.
    std::vector<std::int32_t> unitIndexs = std::vector<std::int32_t>(3, 0);
    std::shared_ptr<RewardInfo> rewardInfo = std::make_shared<RewardInfo>();

    FictionStageInfo() = default;
    // A stage holding the reward given (which the loader makes beside its row).
    explicit FictionStageInfo(std::shared_ptr<RewardInfo> rewardInfo) : rewardInfo(std::move(rewardInfo)) {}
};
