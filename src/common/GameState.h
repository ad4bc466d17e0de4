#pragma once

#include <cstdint>

// The outcome of the last stage.
enum class GameState : std::int32_t {
    None = 0,
    Clear = 1,
    Fail = 2,
};
