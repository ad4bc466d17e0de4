#pragma once

#include <cstdint>

// The applied stats of a battle unit in their array order, and the two image numbers that a unit's
// data lookup also answers.
enum class UnitStat : std::int32_t {
    Damage = 0,
    Length = 1,
    AttackDelay = 2,
    KnockBack = 3,
    BulletSpeed = 4,
    DestroyImage = 5,
    DamagedImage = 6,
};
