#pragma once

#include <cstdint>

// The player's pass tracks: three tracks for each of the battle, level, chapter and two event passes.
enum class PassType : std::int32_t {
    Battle0 = 0,
    Battle1 = 1,
    Battle2 = 2,
    Level0 = 3,
    Level1 = 4,
    Level2 = 5,
    Stage0 = 6,
    Stage1 = 7,
    Stage2 = 8,
    Event00 = 9,
    Event01 = 10,
    Event02 = 11,
    Event10 = 12,
    Event11 = 13,
    Event12 = 14,
    End = 15,
};
