#pragma once

#include "common/RewardType.h"

#include <cstdint>

// One reward: its type, the kind within the type (-1 draws a random kind) and the count. The kind
// drawn for a random reward is noted in rewardRandKind (-1 until drawn).
class RewardInfo {
public:
    RewardType rewardType = RewardType::Money;
    std::int32_t rewardKind = 0;
    std::int32_t rewardCount = 0;
    std::int32_t rewardRandKind = -1;

    RewardInfo() = default;
    RewardInfo(RewardType type, std::int32_t kind, std::int32_t count)
        : rewardType(type), rewardKind(kind), rewardCount(count) {}

    void SetReward(RewardType type, std::int32_t kind, std::int32_t count) {
        rewardType = type;
        rewardKind = kind;
        rewardCount = count;
        rewardRandKind = -1;
    }
    void AddReward(std::int32_t count) { rewardCount += count; }
};
