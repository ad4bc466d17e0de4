#pragma once

#include <cstdint>

// The list the inventory shows, and the item type the synthesis screen merges.
enum class InventoryView : std::int32_t {
    All = 0,
    Unit = 1,
    Equipment = 2,
    // Materials.
    ETC = 3,
};
