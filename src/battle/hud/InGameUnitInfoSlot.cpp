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
    SetText(0, engine::Format("<size=\"12>LV.</size>{0}", lv));
    SetText(1, sklv == 0 || type == UnitType::Normal ? std::string()
                                                     : engine::Format("<size=\"12>Skill LV.</size><br>{0}", sklv));
}
