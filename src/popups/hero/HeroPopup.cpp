/*
 * Drives the hero screen: a scroll list of heroes and a detail panel for the selected one. Opening
 * requests the equipment, waits, then blanks the panel, rebuilds and sorts the list and selects
 * its first slot. choiceHeroUnit is the selection that the growth, equipment and status code works
 * on, while notOwnUnit is the slot the unlock panel was opened for. SetUnitStatus redraws the
 * panel's figures and refreshes the selected slot's notice flags, so badges are set after it, and
 * CheckNotice sums up the listed slots' flags in the screen's own badge.
 */
#include "popups/hero/HeroPopup.h"

#include "common/GlobalData.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "network/NetWorkManager.h"
#include "popups/hero/ListSlots.h"
#include "ui/ScreenElements.h"
#include "ui/SoundSystem.h"

#include <algorithm>
#include <string_view>

namespace {

using E = ScreenElements;
using WORDNAME = GlobalData::WORDNAME;

bool QueueIdle() {
    return NetWorkManager::Instance().currentLoadCountIsZero();
}

// The words SetLanguage writes, by text index; the voice buttons' words are followed by "+5".
struct Label {
    int text;
    const char* word;
    bool voice = false;
};
// The size has to match the number of rows: a larger one would add rows with text 0 and a null
// word, which SetLanguage would then look up.
constexpr std::array<Label, 23> Labels{{
    {HeroPopup::TierUpText, "RankUp0"},
    {HeroPopup::LevelUpText, "LevelUp"},
    {22, "Battle"},
    {23, "Story"},
    {24, "Voice"},
    {25, "Skill"},
    {26, "SpecialSkill"},
    {27, "Advantage"},
    {28, "Penalty"},
    {29, "Warwork"},
    {30, "BackgroundExplanation"},
    {31, "WaitingVoice", true},
    {32, "EnterVoice", true},
    {33, "RankUp1", true},
    {34, "DeathVoice", true},
    {35, "SpecialSkill", true},
    {36, "BattleVoice", true},
    {37, "BossKill", true},
    {38, "AttackVoice", true},
    {39, "GoBack"},
    {40, "Information"},
    {41, "Yes"},
    {42, "UnLock"},
}};
// Same order as the values SetUnitStatus writes to StatText: the level, then entries 0, 1 and 2 of
// UnitStatus. Both texts put one entry on a line, so reordering only one of them sets values
// beside the wrong words.
constexpr std::array<const char*, 4> StatLabels{"Level", "Power", "Range", "AttackSpeed"};

// Two counts of at least two digits: "05/03".
std::string Counts(int have, int need) {
    return engine::Format("{0:D2}/{1:D2}", have, need);
}

std::string LevelText(const Item& piece) {
    return engine::Format("Lv.{0:D2}", piece.level);
}

} // namespace

// The detail panel's slot of one equipment kind.
struct HeroPopup::WornSlot {
    int background;
    int icon;
    int text;
    // The badge is an index into noticeObject, while the flag is the entry of the slot's IsNotices
    // that decides whether that badge shows.
    int badge;
    HeroSlot::Notice flag;
};

// Any kind other than Weapon gets the armour row. The badges must agree with SetChangeHero, which
// places flag n at FirstHeroBadge + n.
const HeroPopup::WornSlot& HeroPopup::WornSlotOf(EquipmentType type) {
    static constexpr WornSlot Weapon{WeaponBgImage, WeaponIconImage, WeaponLevelText, FirstHeroBadge,
                                     HeroSlot::WeaponNotice};
    static constexpr WornSlot Armor{ArmorBgImage, ArmorIconImage, ArmorLevelText, FirstHeroBadge + 1,
                                    HeroSlot::ArmorNotice};
    return type == EquipmentType::Weapon ? Weapon : Armor;
}

void HeroPopup::StartUp() {
    SimpleUI::StartUp();
    // The scroll view has to exist before SetCreateHeros adds slots to it.
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), 0, SlotsPerRow, SlotGap, SlotGap, FirstRowGap);
    SetCurrentScrollInfo();
    SetCreateHeros();
    CheckNotice();
}

void HeroPopup::SetLanguage() {
    SimpleUI::SetLanguage();
    const GlobalData& words = GlobalData::Instance();
    std::string stats;
    // The line break goes before every word but the first, so the text has no empty line at its
    // end.
    for (const char* word : StatLabels)
        stats += (stats.empty() ? "" : "\n") + words.GetWord(WORDNAME::WordUI, word);
    E::SetText(*this, StatLabelText, stats);
    for (const Label& label : Labels)
        E::SetText(*this, label.text, words.GetWord(WORDNAME::WordUI, label.word) + (label.voice ? "+5" : ""));
}

void HeroPopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    struct Press {
        std::string_view name;
        void (*action)(HeroPopup&);
    };
    // The lambdas capture nothing and so convert to plain function pointers, which lets the table
    // be constexpr. A name without a row does nothing beyond what the base class did with it.
    static constexpr std::array<Press, 8> Presses{{
        {"LevelUpBtn", [](HeroPopup& screen) { screen.LevelUp(); }},
        {"TierUpBtn", [](HeroPopup& screen) { screen.TierUp(); }},
        {"HeroInfoBtn",
         [](HeroPopup& screen) {
             // Nothing to show while no hero is selected (an empty list).
             if (screen.choiceHeroUnit && screen.choiceHeroUnit->unit && screen.characterInfoPopup)
                 screen.characterInfoPopup->Open(screen.choiceHeroUnit->unit, false);
         }},
        {"HeroCloseBtn",
         [](HeroPopup& screen) {
             if (screen.characterInfoPopup) screen.characterInfoPopup->SetClosePopUp(0);
         }},
        {"IsOwnBtn", [](HeroPopup& screen) { screen.SetOwnHero(); }},
        {"OwnCloseBtn",
         [](HeroPopup& screen) {
             if (screen.isOwnPopup) screen.isOwnPopup->SetActive(false);
             // With the slot forgotten, SetOwnHero returns at its first check until the panel is
             // opened for a hero again.
             screen.notOwnUnit = {};
         }},
        {"WeaponBtn", [](HeroPopup& screen) { screen.OpenWear(EquipmentType::Weapon); }},
        {"ArmorBtn", [](HeroPopup& screen) { screen.OpenWear(EquipmentType::Armor); }},
    }};
    const auto press =
        std::find_if(Presses.begin(), Presses.end(), [&btnname](const Press& row) { return row.name == btnname; });
    if (press != Presses.end()) press->action(*this);
}

void HeroPopup::OpenWear(EquipmentType type) {
    // Nothing to choose for while no hero is selected (an empty list).
    const HeroSlot* slot = choiceHeroUnit.get();
    if (!slot || !slot->unit || !heroWearPopup) return;
    const PlayerData* row = HeroSlot::PlayerRow(*slot->unit);
    if (!row) return;
    // The hero's row names one usable item index for each equipment kind; the wear popup gets that
    // index together with the hero's own.
    const int ableIndex = type == EquipmentType::Weapon ? row->useAbleAttItemIndex : row->useAbleDefItemIndex;
    heroWearPopup->SetOwnItems(type, ableIndex, slot->unit->index);
}

// ---- Opening and closing ----

void HeroPopup::SetOpenPopUp() {
    // A second call while the first still waits is dropped, so the equipment is requested once and
    // the list is built once.
    if (openRoutine.IsRunning()) return;
    openRoutine = StartCoroutine(OpenHeroes());
}

engine::Routine HeroPopup::OpenHeroes() {
    UserData::Request(NetWorkURLType::Get_Equipments, HTTPMethods::GET, {});
    co_await engine::WaitUntil{QueueIdle};
    SimpleUI::SetOpenPopUp();
    // All badges start hidden because the calls below set the hero badges only when a hero gets
    // selected; with an empty list they would otherwise keep their last state.
    for (const engine::Ref<engine::GameObject>& badge : noticeObject)
        if (badge) badge->SetActive(false);
    // Runs before the list is built: it drops the old selection, and if no hero is listed the
    // panel stays blank.
    InitHeroSet();
    SetCreateHeros();
    CheckNotice();
}

void HeroPopup::SetClosePopUp(int state) {
    // A close before the fetch came back (another tab chosen meanwhile) must not be undone by it.
    openRoutine.Stop();
    SimpleUI::SetClosePopUp(state);
    CheckNotice();
}

void HeroPopup::CheckNotice() {
    const std::vector<HeroSlot*> slots = ListSlots::All<HeroSlot>(*this);
    // Only the flags before UnLockNotice count, so a hero that can merely be unlocked does not
    // light the screen's badge. The flags are read as they stand, so slots must have been
    // refreshed before this runs.
    SetBadge(ScreenBadge, std::any_of(slots.begin(), slots.end(), [](const HeroSlot* slot) {
                 const auto& flags = slot->IsNotices();
                 return std::any_of(flags.begin(), flags.begin() + HeroSlot::UnLockNotice,
                                    [](bool flag) { return flag; });
             }));
}

// An index past the end or an unwired badge is skipped. Only the upper end is checked, so the
// index must not be negative.
void HeroPopup::SetBadge(int index, bool shown) const {
    if (index < static_cast<int>(noticeObject.size()) && noticeObject[static_cast<std::size_t>(index)])
        noticeObject[static_cast<std::size_t>(index)]->SetActive(shown);
}

// ---- The list and the detail panel ----

void HeroPopup::InitHeroSet() {
    // Dropping the selection also tells the next SetChangeHero to show the two pictures hidden
    // here.
    choiceHeroUnit = {};
    E::ShowImage(*this, IllustImage, false);
    E::ShowImage(*this, HeroPictureImage, false);
    for (int text : {NameText, PieceText, StatText, WeaponLevelText, ArmorLevelText, TierUpPieceText, ScrollText})
        E::SetText(*this, text, {});
    E::SetSprite(*this, WeaponIconImage, E::Pic(*this, EmptyPicture));
    E::SetSprite(*this, ArmorIconImage, E::Pic(*this, EmptyPicture));
}

void HeroPopup::SetCreateHeros() {
    ClearScollSlot();
    for (const std::shared_ptr<Unit>& hero : UserData::Instance().heroList) {
        // Lists owned heroes and those with at least UnlockPieceCount pieces, the same limit
        // SetOwnHero checks before it unlocks one.
        if (!hero || !(hero->isOwn || hero->piece > Unit::UnlockPieceCount - 1)) continue;
        AddScrollSlot();
        if (HeroSlot* slot = scrollslots.back()->GetComponent<HeroSlot>()) slot->SetHero(hero);
    }
    Sort();
    // Taken after the sort, so the highest hero is selected. An empty list selects nothing and
    // leaves the panel as it was.
    if (!scrollslots.empty()) SetChangeHero(ListSlots::Of<HeroSlot>(scrollslots.front()));
}

// Compares tier first, then level, then ownership: tier 2 level 5 comes before tier 2 level 3, and
// both before tier 1 level 30. A slot without a hero gets -1 and falls behind the heroes.
void HeroPopup::Sort() {
    ListSlots::SortDescending<HeroSlot>(*this, [](const HeroSlot& slot) {
        const Unit* hero = slot.unit.get();
        return hero ? std::tuple(hero->tier, hero->level, hero->isOwn) : std::tuple(-1, -1, false);
    });
}

void HeroPopup::SetChangeHero(HeroSlot* slot) {
    if (!slot || !slot->unit) return;
    // No selection means InitHeroSet may have hidden the pictures; once a hero is selected they
    // are already showing and only their sprites change.
    if (!choiceHeroUnit) {
        E::ShowImage(*this, IllustImage, true);
        E::ShowImage(*this, HeroPictureImage, true);
    }
    choiceHeroUnit = slot;
    const Unit& hero = *slot->unit;
    E::SetSprite(*this, IllustImage, E::SpriteAt(SpriteZip::Instance().unitHeroIllust, hero.index));
    E::SetSprite(*this, HeroPictureImage, E::Pic(*this, hero.index + FirstHeroPicture));
    const PlayerData* row = HeroSlot::PlayerRow(hero);
    UserData& data = UserData::Instance();
    // Each kind is looked up under the one item index the hero's row allows, or -1 without a row.
    // A null result makes ShowWorn draw an empty slot.
    for (const auto& [type, index] : {std::pair(EquipmentType::Weapon, row ? row->useAbleAttItemIndex : -1),
                                      std::pair(EquipmentType::Armor, row ? row->useAbleDefItemIndex : -1)})
        ShowWorn(type, data.FindWearItem(ItemType::Equipment, index, hero.index).get());
    SetUnitStatus();
    // Has to follow SetUnitStatus, whose last step refreshes the flags read here; before it, the
    // badges would show the slot's earlier flags.
    for (int flag = 0; flag < HeroSlot::UnLockNotice; ++flag)
        SetBadge(FirstHeroBadge + flag, slot->IsNotices()[static_cast<std::size_t>(flag)]);
}

void HeroPopup::ShowWorn(EquipmentType type, const Item* worn) {
    const WornSlot& place = WornSlotOf(type);
    const SpriteZip& zip = SpriteZip::Instance();
    // An empty slot takes the same background as a tier 0 piece; the empty picture and the blank
    // level text tell them apart.
    E::SetSprite(*this, place.background, E::SpriteAt(zip.tierBg, worn ? worn->tier : 0));
    E::SetSprite(*this, place.icon, worn ? E::SpriteAt(zip.equipments, worn->index) : E::Pic(*this, EmptyPicture));
    E::SetText(*this, place.text, worn ? LevelText(*worn) : std::string());
}

void HeroPopup::SetUnitStatus() {
    HeroSlot* slot = choiceHeroUnit.get();
    if (!slot || !slot->unit) return;
    const Unit& hero = *slot->unit;
    E::SetSprite(*this, TierFrameImage, E::Pic(*this, hero.tier));
    // The full gauge grows by 20 pieces a tier: 10 pieces fill 10/20 = 0.5 at tier 0 and 10/40 =
    // 0.25 at tier 1. The casts keep the fraction that integer division would drop, and the + 1
    // keeps the divisor above zero at tier 0. Surplus pieces give a value above 1.
    if (engine::Image* gauge = E::Image(*this, PieceGaugeImage))
        gauge->SetFillAmount(static_cast<float>(hero.piece) / static_cast<float>((hero.tier + 1) * 20));
    E::SetText(*this, NameText,
               GlobalData::Instance().GetWord(WORDNAME::HeroName, engine::Format("Hero_{0}", hero.index)));
    E::SetText(*this, PieceText, Counts(hero.piece, hero.needTierUpPieceCount()));
    E::SetText(*this, TierUpPieceText, Counts(hero.piece, hero.needTierUpPieceCount()));
    UserData& data = UserData::Instance();
    const auto stats = data.UnitStatus(hero.unitType, hero.index, hero.listIndex);
    E::SetText(*this, StatText,
               engine::Format("{0}\n{1}\n{2}\n{3}", hero.level, engine::FormatNumber(stats[0], "F0"),
                              engine::FormatNumber(stats[1], "F0"), engine::FormatNumber(stats[2], "F0")));
    if (engine::Button* tierUp = E::Button(*this, TierUpButton)) tierUp->SetInteractable(HeroSlot::AbleTierUp(hero));
    if (engine::Button* levelUp = E::Button(*this, LevelUpButton))
        levelUp->SetInteractable(HeroSlot::AbleLevelUp(hero));
    E::SetText(*this, ScrollText, Counts(data.goodsinfo.experienceScroll[1], hero.maxExp()));
    // Callers read IsNotices right after this method and count on the refresh done here.
    slot->SetNotice();
}

// ---- Unlock ----

void HeroPopup::SetIsOwnPopup(HeroSlot* slot) {
    if (!slot || !slot->unit) return;
    if (characterInfoPopup && characterInfoPopup->popupActive()) return;
    if (isOwnPopup) isOwnPopup->SetActive(true);
    // Kept apart from choiceHeroUnit, so a hero can be unlocked without being the one in the
    // detail panel.
    notOwnUnit = slot;
    E::SetSprite(*this, UnlockIconImage, E::SpriteAt(SpriteZip::Instance().unitHeroIcons, slot->unit->index));
    E::SetText(*this, UnlockPieceText, engine::Format("{0}/10", slot->unit->piece));
}

void HeroPopup::SetOwnHero() {
    HeroSlot* slot = notOwnUnit.get();
    // The pieces are checked again at the press, before any are taken; a press with no slot
    // remembered ends here too.
    if (!slot || !slot->unit || slot->unit->piece < Unit::UnlockPieceCount) return;
    const std::shared_ptr<Unit> hero = slot->unit;
    hero->piece -= Unit::UnlockPieceCount;
    // The piece material shows the same balance as the hero.
    UserData::Instance().SetHeroPieceCount(hero->index, hero->piece);
    // Comes after the payment and before SaveHero, so the save holds both the reduced piece count
    // and what this call changed.
    hero->GetUnit();
    slot->SetHero(hero);
    hero->SaveHero();
    if (isOwnPopup) isOwnPopup->SetActive(false);
    // A hero selected before it was owned (the first of a list with no owned hero): its growth
    // buttons and badges now follow the owned hero's rules.
    if (choiceHeroUnit.get() == slot) SetChangeHero(slot);
    // Draw type 2 of a Piece reward selects the hero card, which shows no count, so the 0 never
    // appears. Any other draw type would show it as a number of pieces.
    if (getCharAnimation) getCharAnimation->OnGetChar(RewardType::Piece, hero->index, 0, 2);
    // Without this a second press could take another set of pieces from a hero who still has
    // enough left.
    notOwnUnit = {};
}

// ---- Growth ----

std::shared_ptr<Unit> HeroPopup::GrowingHero() const {
    // Null stands for both refusals, but only a missing selection is logged; a hero not yet owned
    // is refused silently.
    const HeroSlot* slot = choiceHeroUnit.get();
    if (!slot || !slot->unit) {
        engine::Debug::Log("choiceUnit has null");
        return nullptr;
    }
    // A hero who is not owned yet (listed for its unlock) cannot grow.
    return slot->unit->isOwn ? slot->unit : nullptr;
}

void HeroPopup::LevelUp() {
    const std::shared_ptr<Unit> hero = GrowingHero();
    bool isUp = false;
    // isUp starts false and is set through the reference, so without a hero, or when the unit
    // reports no growth, nothing below is refreshed.
    if (hero) hero->LevelUp(isUp);
    if (isUp) AfterGrowth(0, FirstHeroBadge + HeroSlot::LevelUpNotice, HeroSlot::LevelUpNotice);
}

void HeroPopup::TierUp() {
    const std::shared_ptr<Unit> hero = GrowingHero();
    bool isUp = false;
    if (hero) hero->TierUp(isUp);
    if (isUp) AfterGrowth(1, FirstHeroBadge + HeroSlot::TierUpNotice, HeroSlot::TierUpNotice);
}

void HeroPopup::AfterGrowth(int particle, int badge, HeroSlot::Notice flag) {
    // Used without a null check: LevelUp and TierUp come here only when isUp is true, which needs
    // a hero from GrowingHero and so a selected slot with a unit.
    HeroSlot* slot = choiceHeroUnit.get();
    const std::shared_ptr<Unit> hero = slot->unit;
    slot->SetHero(hero);
    SetUnitStatus();
    if (engine::ParticleSystem* effect = upParticles[static_cast<std::size_t>(particle)].get()) effect->Play();
    SetBadge(badge, slot->IsNotices()[flag]);
    // The scrolls belong to the player and not to one hero, so growth here can change what the
    // other listed heroes are able to do. CheckNotice below depends on these refreshed flags.
    for (HeroSlot* listed : ListSlots::All<HeroSlot>(*this))
        listed->SetNotice();
    const bool able = flag == HeroSlot::LevelUpNotice ? HeroSlot::AbleLevelUp(*hero) : HeroSlot::AbleTierUp(*hero);
    if (engine::Button* button = E::Button(*this, flag == HeroSlot::LevelUpNotice ? LevelUpButton : TierUpButton))
        button->SetInteractable(able);
    CheckNotice();
    // The new tier or level can move the hero up the list. The selection is held as a slot and not
    // as a position, so it survives the move.
    Sort();
    // The number is the hero's index in at least two digits, then 03, then the roll: hero 7 with a
    // roll of 2 plays "kr_hero07032".
    SoundSystem::Instance().PlayVoiceSound(
        engine::Format("kr_hero{0:D2}03{1}", hero->index, engine::Random::Range(0, 5)), true);
}

// ---- Weapon and armour ----

void HeroPopup::ChangeHeroItem(const std::shared_ptr<Item>& item, bool isWear) {
    const HeroSlot* slot = choiceHeroUnit.get();
    if (!item || !slot || !slot->unit || !slot->unit->isOwn) return;
    const int hero = slot->unit->index;
    UserData& data = UserData::Instance();
    // A piece of this index that the hero already wears comes off first in both cases. With isWear
    // false that is the whole change, so the item passed in serves to name the index and the slot
    // to clear.
    if (const std::shared_ptr<Item> worn = data.FindWearItem(ItemType::Equipment, item->index, hero))
        worn->WearItem(hero, false);
    if (isWear) item->WearItem(hero, true);
    SetUnitStatus();
    const auto type = static_cast<EquipmentType>(item->itemKind);
    ShowWorn(type, isWear ? item.get() : nullptr);
    const WornSlot& place = WornSlotOf(type);
    // SetUnitStatus above has refreshed the flags, so the badge already reflects the change of
    // equipment.
    SetBadge(place.badge, slot->IsNotices()[place.flag]);
}

// Finds the first owned hero, in list order, with nothing worn under a usable index for which the
// player holds a piece; the weapon is tried before the armour. The position is an index into
// scrollslots, so it holds only until the list is next sorted or rebuilt.
std::tuple<bool, std::shared_ptr<Item>, int> HeroPopup::AbleWearItem() {
    Sort();
    UserData& data = UserData::Instance();
    for (int position = 0; position < static_cast<int>(scrollslots.size()); ++position) {
        const HeroSlot* slot = ListSlots::Of<HeroSlot>(scrollslots[static_cast<std::size_t>(position)]);
        if (!slot || !slot->unit || !slot->unit->isOwn) continue;
        const PlayerData* row = HeroSlot::PlayerRow(*slot->unit);
        if (!row) continue;
        for (int index : {row->useAbleAttItemIndex, row->useAbleDefItemIndex}) {
            UserData::ItemList* pieces = data.FindItemList(ItemType::Equipment, index, "AbleWearItem");
            // The piece returned is simply the first of its list, with no comparison of tier or
            // level.
            if (pieces && !pieces->empty() && !data.FindWearItem(ItemType::Equipment, index, slot->unit->index))
                return {true, pieces->front(), position};
        }
    }
    return {false, nullptr, -1};
}
