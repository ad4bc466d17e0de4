#pragma once

#include <cstdint>

// The slot an equipment piece is worn in; an equipment item's itemKind (armour for equipment
// indexes 0 to 2, weapon for 3 to 14).
enum class EquipmentType : std::int32_t {
    Armor = 0,
    Weapon = 1,
};
