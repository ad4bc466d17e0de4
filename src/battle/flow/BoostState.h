#pragma once

#include <cstdint>

// The dash gauge's state: ready (full), dashing, or recharging.
enum class BoostState : std::int32_t {
    Normal = 0,
    Dash = 1,
    Charge = 2,
};
