/*
 * Numbers the wave shapes from 0 without gaps, so End equals their count, 11.
 */
#pragma once

#include <cstdint>

// The formations of enemy waves.
enum class FormationType : std::int32_t {
    Line = 0,
    InvertedV = 1,
    V = 2,
    Wedge = 3,
    Circle = 4,
    Grid = 5,
    Spiral = 6,
    Heart = 7,
    SineWave = 8,
    CustomCurve = 9,
    Rand = 10,
    End = 11,
};
