#pragma once

#include <cstdint>

// What the rescue spawner puts on the field: a caged unit (or an NPC) or one of the active items.
enum class RescueType : std::int32_t {
    Unit = 0,
    Potion = 1,
    Horn = 2,
    Boom = 3,
    TrasureBox = 4,
    End = 5,
};
