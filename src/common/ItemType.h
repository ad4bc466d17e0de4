#pragma once

#include <cstdint>

// The kind of an item: a normal unit, an equipment piece or a material.
enum class ItemType : std::int32_t {
    Unit = 0,
    Equipment = 1,
    Material = 2,
    End = 3,
};
