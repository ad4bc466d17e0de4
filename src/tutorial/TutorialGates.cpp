#include "common/GlobalData.h"
#include "common/Item.h"
#include "common/UserData.h"
#include "popups/hero/HeroPopup.h"
#include "popups/inventory/InventoryPopup.h"
#include "popups/inventory/ItemSlot.h"
#include "popups/inventory/MergeScreen.h"
#include "popups/pass/BattlePassPopupMgr.h"
#include "popups/quest/AchieveMentPopup.h"
#include "popups/quest/DayQuestPopup.h"
#include "common/GameStatic.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/TutorialUI.h"

#include <algorithm>

namespace {

using G = TutorialGate;

constexpr int OfflineRewardsHeld = 8;
constexpr int Heroes = 12;

UserData& Data() {
    return UserData::Instance();
}

bool MergeCandidates(TutorialUI& ui, InventoryView view) {
    auto* merge = dynamic_cast<MergeScreen*>(ui.mergePopup.get());
    if (!merge) return false;
    merge->AbleItemsCheck(view);
    return !merge->MergeAbleItem().empty();
}

bool HeroCanWear(TutorialUI& ui) {
    const auto& heroes = Data().heroList;
    const auto owned = [](const std::shared_ptr<Unit>& hero) { return hero && hero->isOwn; };
    if (!ui.heroPopup || std::none_of(heroes.begin(), heroes.begin() + std::min<std::size_t>(Heroes, heroes.size()), owned))
        return false;
    auto [found, item, slot] = ui.heroPopup->AbleWearItem();
    if (!found) return false;
    ui.item = std::move(item);
    ui.slotIndex = slot;
    return true;
}

bool FirstHeroCanLevelUp(TutorialUI& ui) {
    const auto& slots = ui.heroPopup->Scrollslots();
    const auto& heroes = Data().heroList;
    if (slots.empty() || heroes.empty() || !heroes.front()) return false;
    const Unit& hero = *heroes.front();
    return hero.level < Data().userInfo.userLevel && Data().goodsinfo.experienceScroll[1] >= hero.maxExp();
}

bool InventoryUnitCanLevelUp(TutorialUI& ui) {
    const int account = Data().userInfo.userLevel;
    const int scrolls = Data().goodsinfo.experienceScroll[0];
    for (const auto& slot : ui.inventoryPopup->Scrollslots()) {
        const auto* itemSlot = slot ? slot->GetComponent<ItemSlot>() : nullptr;
        const Item* unit = itemSlot ? itemSlot->item.get() : nullptr;
        if (unit && unit->itemType == ItemType::Unit && unit->level < account && scrolls >= unit->level + 1) return true;
    }
    return false;
}

bool HeroCanTierUp(TutorialUI& ui) {
    int hero = -1;
    if (!Data().AbleHeroTierUp(hero)) return false;
    ui.slotIndex = hero;
    return true;
}

template <class Quests> bool QuestToClaim(TutorialUI& ui, const engine::Ref<Quests>& popup) {
    int index = -1;
    if (!popup || !popup->CheckGetAbleQuest(index)) return false;
    ui.slotIndex = index;
    return true;
}

bool BattlePassBadge(TutorialUI& ui) {
    const BattlePassPopupMgr* pass = ui.battlePassPopupMgr.get();
    const engine::GameObject* badge = pass && !pass->noticeObject.empty() ? pass->noticeObject.front().get() : nullptr;
    return badge && badge->activeInHierarchy();
}

constexpr std::uint32_t Lobby = G::Idle | G::Main | G::NoResult;

// By tutorial number. Tutorial 0 is the tutorial battle's and never starts in the lobby.
const std::array<TutorialGate, TutorialUI::TutorialCount> Gates{{
    /* 0 InGameStart */ {},
    /* 1 OutGameStart */ {.also = G::Main},
    /* 2 PartySetting */ {.done = {1, -1}},
    /* 3 CampaignStart */ {.done = {2, -1}, .also = G::Idle | G::Main | G::PartyClosed},
    /* 4 CampaignAgain */ {.done = {3, -1}, .also = G::Main},
    /* 5 NameSetting */ {.done = {4, -1}, .also = G::Main},
    /* 6 IPDungeon */ {.done = {5, -1}, .needs = G::HeroSlot, .level = 3, .also = Lobby | G::DungeonClosed},
    /* 7 SeasonDungeon */ {.done = {5, -1}, .level = 10, .also = Lobby | G::DungeonClosed},
    /* 8 WeeklyDungeon */ {.done = {5, -1}, .level = 15, .also = Lobby | G::DungeonClosed},
    /* 9 EndlessDungeon */ {.done = {5, -1}, .level = 20, .also = Lobby | G::DungeonClosed},
    /* 10 DestinyDungeon */ {.done = {5, -1}, .level = 25, .also = Lobby | G::DungeonClosed},
    /* 11 UnitMerge */
    {.done = {5, -1}, .level = 17, .levelEveryStep = true, .also = Lobby | G::InventoryClosed,
     .more = [](TutorialUI& ui) { return MergeCandidates(ui, InventoryView::Unit); }},
    /* 12 EquipmentWear */
    {.done = {5, -1}, .level = 13, .levelEveryStep = true, .also = Lobby | G::HeroClosed, .more = HeroCanWear},
    /* 13 EquipmentMerge */
    {.done = {5, -1}, .level = 16, .levelEveryStep = true, .also = Lobby | G::InventoryClosed,
     .more = [](TutorialUI& ui) { return MergeCandidates(ui, InventoryView::Equipment); }},
    /* 14 HeroLevelUp */
    {.done = {5, -1}, .needs = G::NotDoneItself | G::HeroSlot, .level = 12, .levelEveryStep = true,
     .also = Lobby | G::HeroClosed | G::NoReturnWait, .more = FirstHeroCanLevelUp},
    /* 15 UnitLevelUp */
    {.done = {5, -1}, .needs = G::NotDoneItself | G::InventorySlot | G::NoResultAlways, .levelEveryStep = true,
     .also = G::Idle | G::Main | G::InventoryClosed | G::NoReturnWait, .more = InventoryUnitCanLevelUp},
    /* 16 HeroTierUp */
    {.done = {5, -1}, .needs = G::NotDoneItself | G::HeroSlot, .level = 14, .levelEveryStep = true,
     .also = Lobby | G::HeroClosed | G::NoReturnWait, .more = HeroCanTierUp},
    /* 17 OfflineValue */
    {.done = {5, -1}, .needs = G::NotDoneItself, .level = 19, .levelEveryStep = true, .also = Lobby,
     .more = [](TutorialUI&) { return GlobalData::Instance().offlineRewardCount >= OfflineRewardsHeld; }},
    /* 18 DailyQuestReward */
    {.done = {5, -1}, .needs = G::NotDoneItself, .level = 8, .levelEveryStep = true, .also = Lobby,
     .more = [](TutorialUI& ui) { return QuestToClaim(ui, ui.dayQuestPopup); }},
    /* 19 AchieveMentReward */
    {.done = {5, 18}, .needs = G::NotDoneItself, .level = 9, .levelEveryStep = true, .also = Lobby,
     .more = [](TutorialUI& ui) { return QuestToClaim(ui, ui.achieveMentPopup); }},
    /* 20 LetterGet */
    {.done = {5, -1}, .needs = G::NotDoneItself, .level = 6, .levelEveryStep = true, .also = Lobby,
     .more = [](TutorialUI&) { return !Data().letterInfoList.empty(); }},
    /* 21 BattlePassReward */
    {.done = {5, 18}, .needs = G::NotDoneItself, .level = 18, .levelEveryStep = true, .also = Lobby,
     .more = BattlePassBadge},
    /* 22 FirstCampaignLose */
    {.done = {5, -1}, .level = 11, .also = Lobby, .more = [](TutorialUI&) { return GameStatic::loseGameCount == 1; }},
}};

} // namespace

std::span<const TutorialGate> TutorialGates() {
    return Gates;
}
