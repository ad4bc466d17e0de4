#pragma once

#include <cstdint>

namespace KesUtil::InfinityNumber {

// A large number as the text parser returns it: Quantity x 1000^Unit, not normalised.
struct InfinityNumberData {
    int32_t Quantity = 0;
    int32_t Unit = 0;

    InfinityNumberData() = default;
    InfinityNumberData(int32_t quantity, int32_t unit) : Quantity(quantity), Unit(unit) {}
};

} // namespace KesUtil::InfinityNumber
