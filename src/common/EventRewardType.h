#pragma once

#include "common/RewardInfo.h"

#include <array>
#include <cstdint>
#include <memory>

// One reward track of the season (0) or weekly (1) dungeon: 20 rewards and the scores that unlock them.
class EventRewardType {
public:
    static constexpr int RewardCount = 20;

    std::int32_t eventRewardType = 0;
    std::int32_t EventRewardIndex = 0;
    std::array<std::shared_ptr<RewardInfo>, RewardCount> rewardInfos{};
    std::array<std::int32_t, RewardCount> score{};
};
