#pragma once

#include "common/Item.h"

#include <string>

// The texts of an equipment piece that its info panel and the weapon and armour chooser show.
class EquipmentTexts {
public:
    EquipmentTexts() = delete;

    // The piece's name: EquipmentName "Equip_{index}".
    static std::string Name(const Item& piece);
    // The two labels, "Level" and "Power", on two lines.
    static std::string Labels();
    // The level and the power on two lines; the power with one decimal, or in the general number
    // form.
    static std::string Values(const Item& piece, bool oneDecimal = true);
    // The heading "SpecialEffects" and the word "SpecialSkill".
    static std::string Effects();
};
