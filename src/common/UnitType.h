#pragma once

#include <cstdint>

// A normal unit or a hero.
enum class UnitType : std::int32_t {
    Normal = 0,
    Hero = 1,
};
