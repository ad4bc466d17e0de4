#pragma once

#include <cstdint>

// The dungeon kinds; indexes the daily free entries and the dungeon menu's unlock levels.
enum class DungeonType : std::int32_t {
    Season = 0,
    Week = 1,
    Endless = 2,
    Destiny = 3,
    IP = 4,
    None = 5,
};
