/*
 * Draws a unit's pictures, level and marks into a slot whose elements sit at fixed positions. Draw
 * sets each mark on or off, so a reused slot keeps none from the unit before. MarkStageParty
 * redraws one mark when only the party has changed.
 */
#include "popups/unit/UnitFace.h"

#include "common/GlobalData.h"
#include "common/SpriteZip.h"
#include "engine/core/TextFormat.h"
#include "ui/ScreenElements.h"

#include <algorithm>

namespace {

using E = ScreenElements;

enum Images { TierBackground = 0, IconImage = 1, TierFrame = 2 };
// The second set of tier pictures, the frames, follows the twelve backgrounds.
constexpr int TierFrames = 12;

} // namespace

void UnitFace::Draw(const SimpleUI& slot, StageType stageType, const CommonStatusInfo& unit) {
    MarkStageParty(slot, stageType, unit);
    E::ShowObject(slot, BonusMark, IsBonusHero(unit, stageType));
    const SpriteZip& zip = SpriteZip::Instance();
    E::SetSprite(slot, TierBackground, E::SpriteAt(zip.tierBg, unit.tier));
    E::SetSprite(slot, IconImage, Icon(unit));
    // Backgrounds and frames share one list: tier 3 takes picture 3 as its background and 3 + 12 =
    // 15 as its frame.
    E::SetSprite(slot, TierFrame, E::SpriteAt(zip.tierBg, unit.tier + TierFrames));
    E::SetText(slot, 0, engine::Format("LV.{0}", unit.level));
    E::ShowObject(slot, HeroMark, unit.unitType == UnitType::Hero);
    E::ShowObject(slot, AnyPartyMark, unit.slotPlusValues() != CommonStatusInfo::NoPartyValue);
}

void UnitFace::MarkStageParty(const SimpleUI& slot, StageType stageType, const CommonStatusInfo& unit) {
    E::ShowObject(slot, StagePartyMark, InParty(unit, stageType));
}

bool UnitFace::InParty(const CommonStatusInfo& unit, StageType stageType) {
    const auto kind = static_cast<std::size_t>(stageType);
    // A place of -1 means the unit is not in that party. A unit without a place list, or with one
    // too short for the stage kind, counts as not in it either.
    return unit.slotIndexs && kind < unit.slotIndexs->size() && (*unit.slotIndexs)[kind] != -1;
}

bool UnitFace::IsBonusHero(const CommonStatusInfo& unit, StageType stageType) {
    if (stageType != StageType::Season && stageType != StageType::Weekly) return false;
    if (unit.unitType != UnitType::Hero) return false;
    const auto& bonus = GlobalData::Instance().bonusUnits;
    return std::any_of(bonus.begin(), bonus.end(),
                       [&unit](const BonusUnitInfo& hero) { return hero.unitIndex == unit.index; });
}

std::shared_ptr<engine::Sprite> UnitFace::Icon(const CommonStatusInfo& unit) {
    const SpriteZip& zip = SpriteZip::Instance();
    // Heroes and normal units are numbered separately, so the type must pick the list before the
    // index means anything.
    return E::SpriteAt(unit.unitType == UnitType::Hero ? zip.unitHeroIcons : zip.unitNormalIcons, unit.index);
}
