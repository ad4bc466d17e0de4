#pragma once

#include "common/RewardInfo.h"

// One reward shown as its icon and count, as the sweep result panel shows its three rewards.
class RewardIcon {
public:
    virtual ~RewardIcon() = default;

    virtual void SetReward(const RewardInfo& rewardInfo) = 0;
};
