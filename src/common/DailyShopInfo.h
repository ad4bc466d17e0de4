#pragma once

#include "common/RewardInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

// One slot of the daily shop: its offers and their prices (same length).
class DailyShopInfo {
public:
    std::int32_t dailyShopType = 0;
    std::vector<std::shared_ptr<RewardInfo>> rewardInfos;
    std::vector<std::int32_t> rewardPrice;
};
