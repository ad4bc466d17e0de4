#include "battle/hud/InGameUnitInfoSlot.h"

#include "engine/core/TextFormat.h"

void InGameUnitInfoSlot::SetImage(int index, std::shared_ptr<engine::Sprite> sprite) {
    if (index < static_cast<int>(images.size()) && images[static_cast<std::size_t>(index)])
        images[static_cast<std::size_t>(index)]->sprite = std::move(sprite);
}

void InGameUnitInfoSlot::SetText(int index, const std::string& text) {
    if (index < static_cast<int>(textBoxes.size()) && textBoxes[static_cast<std::size_t>(index)].textBoxes)
        textBoxes[static_cast<std::size_t>(index)].textBoxes->text = text;
}

void InGameUnitInfoSlot::SetFormatted(int index, std::string_view pattern, int value) {
    const auto at = static_cast<std::size_t>(index);
    engine::Text* box = at < textBoxes.size() ? textBoxes[at].textBoxes.get() : nullptr;
    if (!box || at >= formatted.size()) return;
    Formatted& last = formatted[at];
    // The patterns are literals of this file, so their addresses tell them apart.
    if (last.pattern != pattern.data() || last.value != value) {
        last.text = pattern.empty() ? std::string() : engine::Format(pattern, value);
        last.pattern = pattern.data();
        last.value = value;
    }
    if (box->text != last.text) box->text = last.text;
}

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
    type = unitType;
    if (!uiObjs.empty() && uiObjs[0]) uiObjs[0]->gameObject()->SetActive(unitType == UnitType::Hero);
    gameObject()->SetActive(true);
}

void InGameUnitInfoSlot::SetLv(int lv, int sklv) {
    // The stray quote after "=" is the format's own; rich text ignores it.
    SetFormatted(0, "<size=\"12>LV.</size>{0}", lv);
    if (sklv == 0 || type == UnitType::Normal)
        SetFormatted(1, "", 0);
    else
        SetFormatted(1, "<size=\"12>Skill LV.</size><br>{0}", sklv);
}
