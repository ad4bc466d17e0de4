#pragma once

#include <cstdint>

// The kind of an attack; compared with a target's ShieldType and used when attacks meet.
enum class AttackKind : std::int32_t {
    None = 0,
    Ranged = 1,
    Physical = 2,
    Magical = 3,
    Invincibility = 4,
    Shield = 5,
    Ghost = 6,
};
