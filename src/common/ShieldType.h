#pragma once

#include <cstdint>

// The shield of an enemy, compared with the kind of the attack that hits it.
enum class ShieldType : std::int32_t {
    None = 0,
    Arrow = 1,
    Sword = 2,
    Magic = 3,
    Invincibility = 4,
};
