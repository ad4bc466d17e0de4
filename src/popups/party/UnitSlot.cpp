/*
 * Fills one unit toggle and reports the player's choice to the endless popup. SetUnitSlot has to
 * run first, because it stores the popup and the unit that ToggleFuntion later hands over.
 */
#include "popups/party/UnitSlot.h"

#include "common/SpriteZip.h"
#include "ui/EndlessPopup.h"
#include "ui/ScreenElements.h"

namespace {

using E = ScreenElements;

enum Images { HeroIcon = 0, NormalIcon = 1 };

} // namespace

void UnitSlot::SetUnitSlot(EndlessPopup* popup, bool isOwn, UnitInfo unitinfo) {
    endlessPopup = popup;
    unitInfo = unitinfo;
    if (engine::Toggle* toggle = E::Toggle(*this, 0)) toggle->SetInteractable(isOwn);
    // The material is cleared as well as set, so a slot filled again does not keep the grey of its
    // previous unit.
    if (engine::Image* icon = E::Image(*this, HeroIcon)) icon->material = isOwn ? nullptr : grayscale;
    const auto [type, index, tier] = unitinfo;
    const bool hero = type == UnitType::Hero;
    const SpriteZip& zip = SpriteZip::Instance();
    E::SetSprite(*this, hero ? HeroIcon : NormalIcon, E::SpriteAt(hero ? zip.unitHeroIcons : zip.unitNormalIcons, index));
    E::ShowImage(*this, HeroIcon, hero);
    E::ShowImage(*this, NormalIcon, !hero);
}

void UnitSlot::ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) {
    SimpleUI::ToggleFuntion(togglename, tagname, ison);
    if (ison && endlessPopup) endlessPopup->SetEnterUnit(unitInfo);
    E::ShowObject(*this, ChosenMark, ison);
}
