#pragma once

#include <cstdint>

// The groups of effect sounds; keys of GameStatic::effectSoundNames.
enum class EffectSoundTypes : std::int32_t {
    NormalUnitDamaged = 0,
    EnemyDamaged = 1,
    Spectial = 2,
    AttackSound = 3,
    DestroyedEffect = 4,
    DamagedEffect = 5,
    InGame = 6,
    Interface = 7,
    End = 8,
};
