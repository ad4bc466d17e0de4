#pragma once

#include "common/RewardInfo.h"

#include <cstdint>
#include <memory>
#include <utility>

// One daily quest: the pass points its claim adds and its reward.
class DailyQeustInfo {
public:
    std::int32_t dailyQuestIndex = 0;
    std::int32_t passAddScore = 0;
    std::shared_ptr<RewardInfo> rewardInfo = std::make_shared<RewardInfo>();

    DailyQeustInfo() = default;
    // A quest holding the reward given (which the loader makes beside its row).
    explicit DailyQeustInfo(std::shared_ptr<RewardInfo> rewardInfo) : rewardInfo(std::move(rewardInfo)) {}
};
