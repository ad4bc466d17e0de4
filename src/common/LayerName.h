#pragma once

#include <cstdint>

// The physics layers of squad members, enemies and pickups.
enum class LayerName : std::int32_t {
    Player = 6,
    Enemy = 7,
    Item = 8,
};
