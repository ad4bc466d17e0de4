#pragma once

#include "common/RewardInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

// One package of the shop: its kind, number, cash price and contents.
class PackageInfo {
public:
    std::int32_t packageType = 0;
    std::int32_t packageIndex = 0;
    std::vector<std::shared_ptr<RewardInfo>> rewardInfos;
    std::int32_t cashPrice = 0;

    PackageInfo() = default;
    PackageInfo(std::int32_t type, std::int32_t index, std::int32_t price,
                std::vector<std::shared_ptr<RewardInfo>> rewards)
        : packageType(type), packageIndex(index), rewardInfos(std::move(rewards)), cashPrice(price) {}
};
