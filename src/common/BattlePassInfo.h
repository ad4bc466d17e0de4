#pragma once

#include "common/RewardInfo.h"

#include <array>
#include <cstdint>
#include <memory>

// One tier of a pass track: the points that unlock it and the free and two bought rewards.
class BattlePassInfo {
public:
    std::int32_t reachScore = 0;
    std::array<std::shared_ptr<RewardInfo>, 3> rewardInfo{};
};
