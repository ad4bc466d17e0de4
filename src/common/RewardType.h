#pragma once

#include <cstdint>

// The kind of a reward.
enum class RewardType : std::int32_t {
    Money = 0,
    Scroll = 1,
    Tiket = 2,
    Piece = 3,
    Unit = 4,
    Equipment = 5,
    ETC = 6,
    End = 7,
};
