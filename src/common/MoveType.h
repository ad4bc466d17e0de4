#pragma once

#include <cstdint>

// How an enemy moves.
enum class MoveType : std::int32_t {
    None = 0,
    Straight = 1,
    Side = 2,
    Target = 3,
};
