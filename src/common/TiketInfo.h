#pragma once

#include "common/RewardInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

// One draw ticket: its rewards and their draw weights (same length).
class TiketInfo {
public:
    std::int32_t type = 0;
    std::vector<float> percentage;
    std::vector<std::shared_ptr<RewardInfo>> rewardInfos;

    TiketInfo() = default;
    TiketInfo(std::int32_t ticketType, std::vector<float> weights, std::vector<std::shared_ptr<RewardInfo>> rewards)
        : type(ticketType), percentage(std::move(weights)), rewardInfos(std::move(rewards)) {}
};
