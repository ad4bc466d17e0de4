#pragma once

#include "common/UnitType.h"
#include "ui/SimpleUI.h"

#include <memory>
#include <string>
#include <string_view>

// One row of the squad list: a DPS row (portrait, tier background, DPS text) or a level card (icon,
// tier background and mark, level and skill level; uiObjs[0] marks a hero).
class InGameUnitInfoSlot : public SimpleUI {
public:
    UnitType type = UnitType::Normal;

    // A DPS row: images 0 and 1, textBoxes[0]; the slot is shown.
    void SetUnitInfo(std::shared_ptr<engine::Sprite> unit, std::shared_ptr<engine::Sprite> bg, const std::string& dps);
    // A level card: images 0 to 2; the hero mark only for a hero; the slot is shown.
    void SetUnitInfo(std::shared_ptr<engine::Sprite> unit, std::shared_ptr<engine::Sprite> bg,
                     std::shared_ptr<engine::Sprite> tier, UnitType unitType);
    // The level into textBoxes[0]; the skill level into textBoxes[1], left empty for skill level 0
    // and always for a normal unit.
    void SetLv(int lv, int sklv);

private:
    void SetImage(int index, std::shared_ptr<engine::Sprite> sprite);
    // The text of textBoxes[index]; none when the slot has no such text.
    engine::Text* Box(int index) const;
    void SetText(int index, const std::string& text);
    // The prefix and the value's digits (a pattern "prefix{0}" with a whole number in the default
    // number format), written into the box's own storage: the list is filled again at every map
    // change, and the squad's levels rise with the maps of an endless run, so this allocates nothing
    // once each box has held its longest text.
    void SetNumberText(int index, std::string_view prefix, int value);
};
