#include "common/GameStatic.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/TutorialUI.h"

#include <array>

namespace {

using G = TutorialGate;

constexpr std::uint32_t Lobby = G::Idle | G::Main | G::NoResult;

// By tutorial number. Tutorial 0 is the tutorial battle's and never starts in the lobby. The
// "something to do" of tutorials 6 to 21 is the wait of their start rows (TutorialSteps.cpp), which
// search without allocating.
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
    /* 11 UnitMerge */ {.done = {5, -1}, .level = 17, .levelEveryStep = true, .also = Lobby | G::InventoryClosed},
    /* 12 EquipmentWear */ {.done = {5, -1}, .level = 13, .levelEveryStep = true, .also = Lobby | G::HeroClosed},
    /* 13 EquipmentMerge */
    {.done = {5, -1}, .level = 16, .levelEveryStep = true, .also = Lobby | G::InventoryClosed},
    /* 14 HeroLevelUp */
    {.done = {5, -1},
     .needs = G::NotDoneItself | G::HeroSlot,
     .level = 12,
     .levelEveryStep = true,
     .also = Lobby | G::HeroClosed | G::NoReturnWait},
    /* 15 UnitLevelUp */
    {.done = {5, -1},
     .needs = G::NotDoneItself | G::InventorySlot | G::NoResultAlways,
     .levelEveryStep = true,
     .also = G::Idle | G::Main | G::InventoryClosed | G::NoReturnWait},
    /* 16 HeroTierUp */
    {.done = {5, -1},
     .needs = G::NotDoneItself | G::HeroSlot,
     .level = 14,
     .levelEveryStep = true,
     .also = Lobby | G::HeroClosed | G::NoReturnWait},
    /* 17 OfflineValue */
    {.done = {5, -1}, .needs = G::NotDoneItself, .level = 19, .levelEveryStep = true, .also = Lobby},
    /* 18 DailyQuestReward */
    {.done = {5, -1}, .needs = G::NotDoneItself, .level = 8, .levelEveryStep = true, .also = Lobby},
    /* 19 AchieveMentReward */
    {.done = {5, 18}, .needs = G::NotDoneItself, .level = 9, .levelEveryStep = true, .also = Lobby},
    /* 20 LetterGet */ {.done = {5, -1}, .needs = G::NotDoneItself, .level = 6, .levelEveryStep = true, .also = Lobby},
    /* 21 BattlePassReward */
    {.done = {5, 18}, .needs = G::NotDoneItself, .level = 18, .levelEveryStep = true, .also = Lobby},
    /* 22 FirstCampaignLose */
    {.done = {5, -1}, .level = 11, .also = Lobby, .more = [](TutorialUI&) { return GameStatic::loseGameCount == 1; }},
}};

} // namespace

std::span<const TutorialGate> TutorialGates() {
    return Gates;
}
