#pragma once

#include <cstdint>

// Which clear-reward rows apply.
enum class ClearRewardType : std::int32_t {
    Season = 0,
    Weekly = 1,
    Campaign = 2,
    Offline = 3,
};
