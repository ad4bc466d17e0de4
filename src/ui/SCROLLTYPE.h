#pragma once

#include <cstdint>

// The direction a list of slots scrolls in.
enum class SCROLLTYPE : std::int32_t {
    vritical_scroll = 0,
    horizontal_scroll = 1,
};
