#pragma once

#include <cstdint>

// The attacks that run as enemy states of their own; the numbers are those of the attack types
// Rush, RushPenetrating and Reflection.
enum class EnemyAttackState : std::int32_t {
    None = 0,
    Rush = 18,
    RushPenetrating = 19,
    Reflection = 20,
};
