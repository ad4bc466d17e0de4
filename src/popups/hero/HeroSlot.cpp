/*
 * Fills one list entry from a hero record and works out which actions that hero is ready for,
 * keeping the answers as flags behind a single badge. SetHero stores the record and draws it, and
 * for an owned hero goes on to CheckNotice, which reads the account's scrolls and pieces; later
 * checks refresh the flags without redrawing the entry. A press is handed to the hero screen,
 * which carries out the selection or the unlock.
 */
#include "popups/hero/HeroSlot.h"

#include "common/DataManager.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "popups/hero/HeroPopup.h"
#include "ui/ScreenElements.h"

#include <algorithm>

namespace {

using E = ScreenElements;

constexpr int Background = 0;
constexpr int Icon = 1;
constexpr int Frame = 2;
constexpr int LevelText = 0;
constexpr int PartyMark = 0;
constexpr int Badge = 0;

} // namespace

// The level must be strictly below the account level: at account level 10 a hero of level 9 can
// pass, one of level 10 cannot, however many scrolls there are.
bool HeroSlot::AbleLevelUp(const Unit& hero) {
    const UserData& data = UserData::Instance();
    return hero.isOwn && hero.level < data.UserLevel() && data.goodsinfo.experienceScroll[1] >= hero.maxExp();
}

bool HeroSlot::AbleTierUp(const Unit& hero) {
    return hero.ableTierUp();
}

bool HeroSlot::AbleWear(const Unit& hero, int equipmentIndex) {
    if (!hero.isOwn) return false;
    UserData& data = UserData::Instance();
    // Looked up with find, since operator[] would insert an empty list for an index the player has
    // no piece of.
    const auto lists = data.ownItemList.find(ItemType::Equipment);
    if (lists == data.ownItemList.end()) return false;
    const auto pieces = lists->second.find(equipmentIndex);
    if (pieces == lists->second.end() || pieces->second.empty()) return false;
    return data.FindAbleItem(ItemType::Equipment, equipmentIndex, hero.index);
}

const PlayerData* HeroSlot::PlayerRow(const Unit& hero) {
    const auto& rows = DataManager::Instance().playerDatas;
    if (rows) {
        const auto row = rows->find(hero.index);
        if (row != rows->end() && row->second) return row->second.get();
    }
    engine::Debug::LogError("Player table: no row for hero " + std::to_string(hero.index));
    return nullptr;
}

void HeroSlot::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    auto* heroPopup = GlobalData::FindObjectScript<HeroPopup>("HeroPopup");
    if (!heroPopup || !unit) return;
    if (unit->isOwn)
        heroPopup->SetChangeHero(this);
    else
        heroPopup->SetIsOwnPopup(this);
}

void HeroSlot::SetHero(std::shared_ptr<Unit> hero) {
    gameObject()->SetActive(true);
    SetBadge(false);
    unit = std::move(hero);
    if (!unit) return;

    const SpriteZip& zip = SpriteZip::Instance();
    E::SetSprite(*this, Icon, E::SpriteAt(zip.unitHeroIcons, unit->index));
    E::SetSprite(*this, Background, E::SpriteAt(zip.tierBg, unit->tier));
    // Backgrounds and frames share one sprite list, the frames 12 entries further on: tier 3 takes
    // entry 3 and entry 15.
    E::SetSprite(*this, Frame, E::SpriteAt(zip.tierBg, unit->tier + 12));
    E::SetText(*this, LevelText, engine::Format("Lv.{0}", unit->level));
    // Written in both cases, so that an entry which showed a locked hero loses the grey when an
    // owned one takes its place.
    if (engine::Image* icon = E::Image(*this, Icon)) icon->material = unit->isOwn ? nullptr : grayScale;
    if (unit->isOwn) {
        CheckNotice();
    } else {
        // The slot object may have shown an owned hero before: its flags must not stand for this one.
        std::fill_n(isNotices.begin(), UnLockNotice, false);
    }
    E::ShowObject(*this, PartyMark, unit->slotPlusValues() != CommonStatusInfo::NoPartyValue);
}

void HeroSlot::CheckNotice() {
    SetBadge(false);
    if (!unit) return;
    const Unit& hero = *unit;
    // The row is asked for owned heroes alone, so a locked hero logs no missing row; without a row
    // both wear flags become false.
    const PlayerData* row = hero.isOwn ? PlayerRow(hero) : nullptr;
    isNotices[WeaponNotice] = row && AbleWear(hero, row->useAbleAttItemIndex);
    isNotices[ArmorNotice] = row && AbleWear(hero, row->useAbleDefItemIndex);
    isNotices[TierUpNotice] = AbleTierUp(hero);
    isNotices[LevelUpNotice] = AbleLevelUp(hero);
    isNotices[UnLockNotice] = !hero.isOwn && hero.piece >= Unit::UnlockPieceCount;
    SetBadge(AnyNotice());
}

void HeroSlot::CheckNoticeLevel() {
    // The other four flags keep their last values, so the badge stays lit when, say, the weapon
    // flag is still set.
    if (unit) isNotices[LevelUpNotice] = AbleLevelUp(*unit);
    SetBadge(AnyNotice());
}

bool HeroSlot::AnyNotice() const {
    return std::any_of(isNotices.begin(), isNotices.end(), [](bool flag) { return flag; });
}

void HeroSlot::SetBadge(bool shown) {
    if (!noticeObject.empty() && noticeObject[Badge]) noticeObject[Badge]->SetActive(shown);
}
