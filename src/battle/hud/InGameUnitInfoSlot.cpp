/*
 * Fills one unit slot with sprites and texts and shows it. One SetUnitInfo overload writes a
 * damage text, the other sets the tier and unit type, which SetLv later reads to decide on the
 * skill line. Entries that are not wired are skipped.
 */
#include "battle/hud/InGameUnitInfoSlot.h"

#include <charconv>

void InGameUnitInfoSlot::SetImage(int index, std::shared_ptr<engine::Sprite> sprite) {
    if (index < static_cast<int>(images.size()) && images[static_cast<std::size_t>(index)])
        images[static_cast<std::size_t>(index)]->sprite = std::move(sprite);
}

engine::Text* InGameUnitInfoSlot::Box(int index) const {
    return index >= 0 && index < static_cast<int>(textBoxes.size())
               ? textBoxes[static_cast<std::size_t>(index)].textBoxes.get()
               : nullptr;
}

void InGameUnitInfoSlot::SetText(int index, const std::string& text) {
    if (engine::Text* box = Box(index)) box->text = text;
}

void InGameUnitInfoSlot::SetNumberText(int index, std::string_view prefix, int value) {
    engine::Text* box = Box(index);
    if (!box) return;
    // The default text of a whole number: its decimal digits, after a "-" below zero.
    char digits[16];
    // to_chars writes no terminating zero, so the length comes from the end pointer. The longest
    // 32-bit value, -2147483648, takes 11 of the 16 characters.
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    box->text.assign(prefix).append(digits, static_cast<std::size_t>(end - digits));
}

// Leaves the tier image, the stored type and the hero object as they were.
void InGameUnitInfoSlot::SetUnitInfo(std::shared_ptr<engine::Sprite> unit, std::shared_ptr<engine::Sprite> bg,
                                     const std::string& dps) {
    SetImage(0, std::move(unit));
    SetImage(1, std::move(bg));
    SetText(0, dps);
    gameObject()->SetActive(true);
}

void InGameUnitInfoSlot::SetUnitInfo(std::shared_ptr<engine::Sprite> unit, std::shared_ptr<engine::Sprite> bg,
                                     std::shared_ptr<engine::Sprite> tier, UnitType unitType) {
    SetImage(0, std::move(unit));
    SetImage(1, std::move(bg));
    SetImage(2, std::move(tier));
    // Must be stored before SetLv is called, or the skill line follows the slot's previous type.
    type = unitType;
    if (!uiObjs.empty() && uiObjs[0]) uiObjs[0]->gameObject()->SetActive(unitType == UnitType::Hero);
    gameObject()->SetActive(true);
}

void InGameUnitInfoSlot::SetLv(int lv, int sklv) {
    // The stray quote after "=" is the format's own; rich text ignores it.
    SetNumberText(0, "<size=\"12>LV.</size>", lv);
    // The text is emptied rather than skipped, so a reused slot does not keep the former unit's
    // skill level.
    if (sklv == 0 || type == UnitType::Normal)
        SetText(1, std::string());
    else
        SetNumberText(1, "<size=\"12>Skill LV.</size><br>", sklv);
}
