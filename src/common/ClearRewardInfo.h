#pragma once

#include "common/ClearRewardType.h"
#include "common/RewardInfo.h"

#include <memory>
#include <vector>

// The rewards a clear may grant, with weight sets: clearRewardPercentage[set][reward].
class ClearRewardInfo {
public:
    ClearRewardType clearRewardType = ClearRewardType::Season;
    std::vector<std::shared_ptr<RewardInfo>> rewardInfos;
    std::vector<std::vector<float>> clearRewardPercentage;
};
