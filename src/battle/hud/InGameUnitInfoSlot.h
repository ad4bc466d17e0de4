#pragma once

#include "common/UnitType.h"
#include "ui/SimpleUI.h"

#include <array>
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
    // The last level text made for a text box: its pattern and value, and the text. The list is
    // filled again at every map change with mostly the same levels; the same level then formats
    // nothing, and the kept text is copied back only when the box no longer holds it (a language
    // refresh clears the texts of a screen, and the DPS form writes box 0 too).
    struct Formatted {
        const char* pattern = nullptr;
        int value = 0;
        std::string text;
    };
    static constexpr std::size_t FormattedTexts = 2;

    void SetImage(int index, std::shared_ptr<engine::Sprite> sprite);
    void SetText(int index, const std::string& text);
    // The pattern with the value in its place ({0}); an empty pattern writes an empty text.
    void SetFormatted(int index, std::string_view pattern, int value);

    std::array<Formatted, FormattedTexts> formatted;
};
