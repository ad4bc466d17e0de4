/*
 * Plain record that pairs a category's price with a shared reward object.
 */
#pragma once

#include "common/RewardInfo.h"

#include <cstdint>
#include <memory>

// One shop category's price: amount, unit, sale and what it sells.
class ShopPriceInfo {
public:
    std::int32_t categoryIndex = 0;
    std::int32_t price = 0;
    std::int32_t priceUnit = 0;
    std::int32_t salePercentage = 0;
    // A default-built record holds a fresh reward rather than null; the five-argument constructor
    // stores the pointer it is given, null included.
    std::shared_ptr<RewardInfo> categoryReward = std::make_shared<RewardInfo>();

    ShopPriceInfo() = default;
    ShopPriceInfo(std::int32_t category, std::int32_t amount, std::int32_t unit, std::int32_t sale,
                  std::shared_ptr<RewardInfo> reward)
        : categoryIndex(category), price(amount), priceUnit(unit), salePercentage(sale),
          categoryReward(std::move(reward)) {}
};
