#pragma once

#include <cstdint>

// What a press on an item slot does: open the inventory's info panels, choose the piece in the hero's
// weapon and armour chooser, pick the item for a synthesis, or nothing.
enum class ItemState : std::int32_t {
    InvenTory = 0,
    HeroWear = 1,
    Merge = 2,
    ETC = 3,
};
