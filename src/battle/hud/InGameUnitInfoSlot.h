#pragma once

#include "common/UnitType.h"
#include "ui/SimpleUI.h"

#include <memory>
#include <string>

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
    void SetText(int index, const std::string& text);
};
