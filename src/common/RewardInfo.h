#pragma once

#include "common/RewardType.h"

#include <string_view>

// One reward: its type, the kind within the type (-1 for a kind drawn at random when granted) and
// its count. For unit and equipment rewards the count is the tier of the one item granted.
// Plain data: the fields are public.
class RewardInfo {
public:
    RewardType rewardType = RewardType::Money;
    int rewardKind = 0;
    int rewardCount = 0;
    // The kind drawn for a random reward; -1 while none was drawn.
    int rewardRandKind = -1;

    RewardInfo() = default;
    RewardInfo(RewardType type, int kind, int count) : rewardType(type), rewardKind(kind), rewardCount(count) {}

    // Sets the reward anew; a kind drawn before is forgotten.
    void SetReward(RewardType type, int kind, int count) { *this = RewardInfo(type, kind, count); }
    // Gathers equal pickups into one reward.
    void AddReward(int count) { rewardCount += count; }

    // Reads the written form "type,kind,count" (decimal integers; fields beyond the third ignored).
    // False, with `out` unchanged, when the text does not start with three integers.
    static bool TryParse(std::string_view text, RewardInfo& out);
};
