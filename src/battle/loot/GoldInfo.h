#pragma once

#include <cstdint>

// One coin denomination of a dropper's money: the coin kind (0 to 4) and how many of it.
class GoldInfo {
public:
    GoldInfo() = default;
    GoldInfo(std::int32_t type, std::int32_t count) : goldType(type), goldCount(count) {}

    std::int32_t goldType = 0;
    std::int32_t goldCount = 0;
};
