#pragma once

#include <cstdint>

// Which side a battle unit fights on.
enum class FieldType : std::int32_t {
    Player = 0,
    Enemy = 1,
    Trap = 2,
};
