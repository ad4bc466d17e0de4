#pragma once

#include <cstdint>

// The family of an enemy.
enum class EnemyType : std::int32_t {
    None = 0,
    Slime = 1,
    Goblin = 2,
    Orc = 3,
    Troll = 4,
    Elf = 5,
    Harpy = 6,
    Golem = 7,
    Etc = 8,
};
