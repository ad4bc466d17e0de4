/*
 * Drives tutorials 6 to 21 from one table of rows, each with a step, a sub-step, an optional wait
 * and an action. Progress runs the first row that matches the frame's step and sub-step and whose
 * wait holds, while AfterDialogueOf runs the row a step has for the closing of its dialogue. Most
 * actions put the hand on a control and then write the sub-step that selects the next wait. What
 * has to survive between passes lives in the frame: the sub-step, the remembered item and two
 * index values. Those indexes change meaning between tutorials and even within one, so an action
 * and the waits after it must agree on what they hold.
 */
#include "tutorial/TutorialSteps.h"

#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "common/UserData.h"
#include "popups/hero/HeroPopup.h"
#include "popups/hero/HeroSlot.h"
#include "popups/inventory/HeroWearPopup.h"
#include "popups/inventory/InventoryPopup.h"
#include "popups/inventory/ItemSlot.h"
#include "popups/mail/LetterPopup.h"
#include "popups/merge/MergePopup.h"
#include "popups/offline/OfflinePopupMgr.h"
#include "popups/pass/BattlePassPopupMgr.h"
#include "popups/quest/AchieveMentPopup.h"
#include "popups/quest/DailyPopup.h"
#include "popups/quest/DayQuestPopup.h"
#include "popups/quest/QuestSlot.h"
#include "popups/unit/CharacterInfoPopup.h"
#include "ui/ConvenientFunction.h"
#include "ui/DungeonPopup.h"
#include "ui/DungeonSlot.h"
#include "ui/EndlessPopup.h"
#include "ui/IPStoryPopup.h"
#include "ui/MainPopup.h"
#include "ui/ScreenElements.h"
#include "ui/SeasonPopup.h"
#include "ui/SideStagePopup.h"
#include "ui/SideStageSlot.h"
#include "ui/SideStorySlot.h"
#include "ui/UserManager.h"

#include <array>

namespace {

using E = ScreenElements;
using Frame = TutorialStepFrame;

// Pointing targets of the lobby.
enum Target {
    // These are the target numbers that Point and TargetControl take, so they cannot be renumbered
    // here alone.
    DungeonTab = 9,
    InventoryTab = 10,
    HeroTab = 11,
    OfflineEntry = 12,
    QuestEntry = 13,
    MailEntry = 14,
    BattlePassEntry = 15,
    SideMenuButton = 16
};
// The side menu of the top bar.
constexpr int SideMenu = 3;
// A slot's first button.
constexpr int FirstButton = 0;
// The side-story stage slot's entry.
constexpr int StageEntryButton = 2;
// Equipment indexes below this are armour.
constexpr int FirstWeaponIndex = 3;
// The offline screen's claim.
constexpr int OfflineClaimButton = 1;
// Index among the battle pass screen's notices; the same badge starts tutorial 21 when shown and
// ends it when hidden.
constexpr int PassBadge = 0;
// The offline rewards a gate of tutorial 17 waits for: all eight slots.
constexpr int FullOfflineRewards = 8;

// Step 23 gives tutorial 11, as steps 18 to 33 stand for tutorials 6 to 21.
int TutorialOf(const Frame& frame) {
    return frame.Step() - TutorialSteps::StepOffset;
}

// A missing screen counts as closed. An action whose wait went through this test can therefore use
// the screen without a null test of its own.
bool Open(const SimpleUI* screen) {
    return screen && screen->popupActive();
}

// A missing slot gives no button, which AttachOrWait then treats like any other missing control.
engine::Button* FirstButtonOf(const SimpleUI* slot) {
    return slot ? E::Button(*slot, FirstButton) : nullptr;
}

// Attaches the hand to a control that the step needs, after a lock-down when `lock`; a control that
// is not there keeps the step where it is, logged once, and locks nothing.
bool AttachOrWait(Frame& frame, engine::Selectable* control, std::string_view what, bool lock = false) {
    // Tested before the lock, because locking first would leave the player with nothing usable
    // while the step waits.
    if (!control) {
        frame.LogMissing(what);
        return false;
    }
    // The lock has to come before Attach, which makes its control usable; in the other order the
    // control under the hand would be locked too.
    if (lock) frame.Lock();
    frame.Attach(control);
    return true;
}

// Does nothing when the top bar or its menu object is missing, so callers need no test.
void HideSideMenu(const Frame& frame) {
    if (UserManager* topBar = frame.TopBar())
        if (engine::GameObject* menu = E::Object(*topBar, SideMenu)) menu->SetActive(false);
}

// ---- The starts: the tutorials' own searches ----

bool UnitMergeFound(Frame& frame) {
    // The synthesis screen only has to exist here; it need not be open, since the tutorial itself
    // leads the player to it.
    return frame.Merge() && TutorialSearch::MergeCandidate(ItemType::Unit);
}

bool EquipmentMergeFound(Frame& frame) {
    return frame.Merge() && TutorialSearch::MergeCandidate(ItemType::Equipment);
}

// Empty list entries are skipped, and one owned hero is enough.
bool AnyHeroOwned() {
    for (const std::shared_ptr<Unit>& hero : UserData::Instance().heroList)
        if (hero && hero->isOwn) return true;
    return false;
}

bool WearableFound(Frame& frame) {
    if (!frame.Heroes() || !AnyHeroOwned()) return false;
    // The remembered item and the slot index are handed to the search for its result. AttachWearer
    // later reads the index as a hero list position, and AttachWornSlot reads the item to choose
    // between armour and weapon.
    return frame.Search().AbleWearItem(*frame.Heroes(), frame.RememberedItem(), frame.SlotIndex());
}

// The first hero of the hero list can level up; growth acts only on an owned hero, which the rule
// includes.
bool FirstHeroLevels(Frame& frame) {
    const HeroSlot* first = frame.Heroes() ? TutorialSearch::SlotAt<HeroSlot>(*frame.Heroes(), 0) : nullptr;
    if (!first || !first->unit || !HeroSlot::AbleLevelUp(*first->unit)) return false;
    // Keeps the scroll count from before the level-up. If 12 is kept here, HeroScrollsChanged
    // holds as soon as the count is anything other than 12.
    frame.SlotIndex() = UserData::Instance().goodsinfo.experienceScroll[1];
    return true;
}

bool UnitLevelFound(Frame& frame) {
    return frame.Inventory() && frame.Search().UnitToLevelListed(*frame.Inventory());
}

// The index handed over here is later compared with a unit's index, not used as a list position;
// see SlotShowing.
bool TierUpFound(Frame& frame) {
    return UserData::Instance().AbleHeroTierUp(frame.SlotIndex());
}

// The count must be exactly eight; with seven the tutorial does not start.
bool OfflineFull(Frame&) {
    return GlobalData::Instance().offlineRewardCount == FullOfflineRewards;
}

// The slot index is used later as a position both in the quest list and among the screen's rows.
bool DailyQuestFound(Frame& frame) {
    return frame.DailyQuests() && frame.DailyQuests()->CheckGetAbleQuest(frame.SlotIndex());
}

bool AchievementFound(Frame& frame) {
    return frame.Achievements() && frame.Achievements()->CheckGetAbleQuest(frame.SlotIndex());
}

bool MailWaiting(Frame&) {
    return !UserData::Instance().letterInfoList.empty();
}

// A missing screen or badge counts as not shown, so it prevents the start but also satisfies
// PassBadgeHidden.
bool PassBadgeShown(Frame& frame) {
    const engine::GameObject* badge = frame.BattlePass() ? E::Notice(*frame.BattlePass(), PassBadge) : nullptr;
    return badge && badge->activeSelf();
}

// ---- The steps ----

// Sub-step 0 of every first step: the start, and the steps go on at sub-step 1 once its dialogue
// has closed.
void StartTutorial(Frame& frame) {
    // Leaving sub-step 0 is what keeps the next pass from matching the start row again.
    frame.SetSubStep(1);
    frame.Start();
}

// Serves several steps because the tutorial number is derived from the current step: step 21
// finishes tutorial 9.
void FinishHere(Frame& frame) {
    frame.Finish(TutorialOf(frame));
}

// Dungeon tutorials 6 to 10.
void PointDungeons(Frame& frame) {
    // The sub-step stays at 1, set by StartTutorial, so the following passes wait for the dungeon
    // screen.
    frame.Point(DungeonTab);
}
// Tutorial 10 has no control to visit: its row runs when the dialogue closes and ends it at once.
void FinishDestiny(Frame& frame) {
    frame.Finish(10);
}
bool DungeonsOpen(Frame& frame) {
    return Open(frame.Dungeons());
}
DungeonType DungeonOf(int tutorial) {
    switch (tutorial) {
    case 6:
        return DungeonType::IP;
    case 7:
        return DungeonType::Season;
    case 8:
        return DungeonType::Week;
    // Of the tutorials whose rows use AttachDungeon, only 9 gets here.
    default:
        return DungeonType::Endless;
    }
}
void AttachDungeon(Frame& frame) {
    const DungeonSlot* slot = frame.Dungeons()->GetDungeon(DungeonOf(TutorialOf(frame)));
    // The sub-step moves only on success, so a slot that is not there yet is looked for again on
    // the next pass. The other attaching actions follow the same pattern.
    if (AttachOrWait(frame, FirstButtonOf(slot), "the dungeon list slot", true)) frame.SetSubStep(2);
}
bool SideStoriesOpen(Frame& frame) {
    return Open(frame.SideStories());
}
// The slot comes from GetAbleIPDungeon rather than from a fixed list position.
void AttachSideStory(Frame& frame) {
    if (AttachOrWait(frame, FirstButtonOf(frame.SideStories()->GetAbleIPDungeon()), "the side-story chooser's slot",
                     true))
        frame.SetSubStep(3);
}
bool SideStagesOpen(Frame& frame) {
    return Open(frame.SideStages());
}
// The side-story stage list's last slot is its first stage.
void AttachFirstSideStage(Frame& frame) {
    const SideStageSlot* last = TutorialSearch::LastSlot<SideStageSlot>(*frame.SideStages());
    // The tutorial is finished as soon as the hand is on the entry, without waiting for a press;
    // the second argument of Finish leaves the hand visible there.
    if (AttachOrWait(frame, last ? E::Button(*last, StageEntryButton) : nullptr,
                     "the side-story stage list's last slot", true))
        frame.Finish(6, true);
}
bool SeasonOpen(Frame& frame) {
    return Open(frame.Season());
}
bool EndlessOpen(Frame& frame) {
    return Open(frame.Endless());
}

// Merge tutorials 11 and 13: the hand follows the choice of three items, then the merge.
bool UnitMergeTutorial(const Frame& frame) {
    return TutorialOf(frame) == 11;
}
void AttachMergeOpen(Frame& frame) {
    // One action serves two steps: 23 is tutorial 11 and takes the unit button, 25 is tutorial 13
    // and takes the equipment button.
    const int button =
        UnitMergeTutorial(frame) ? InventoryPopup::MergeUnitOpenButton : InventoryPopup::MergeEquipmentOpenButton;
    if (AttachOrWait(frame, E::Button(*frame.Inventory(), button), "the inventory's way into the synthesis", true))
        frame.SetSubStep(2);
}
bool MergeOpen(Frame& frame) {
    return Open(frame.Merge());
}
// The first candidate's slot, scrolled to the top of the list.
void AttachFirstCandidate(Frame& frame) {
    MergePopup& merge = *frame.Merge();
    const auto& candidates = merge.MergeAbleItem();
    // Calling front() on an empty list is undefined, so an empty list is turned into a missing
    // slot first.
    ItemSlot* slot = candidates.empty() ? nullptr : merge.GetItemSlot(candidates.front());
    if (!slot) {
        frame.LogMissing("the synthesis list's slot of the first candidate");
        return;
    }
    // The scroll comes before the hand is attached, so the slot is already in place when the hand
    // is put on it. It is repeated on each retry if the slot has no button.
    merge.SetVerticalSlotToContentPosition(slot->gameObject()->rectTransform());
    if (AttachOrWait(frame, FirstButtonOf(slot), "the candidate slot's button", true)) frame.SetSubStep(3);
}
// A template gives each count its own plain function for the table. The match is exact: at
// sub-step 3, two chosen items do not pass, and the step waits for exactly one. At sub-step 6 a
// count back at zero is taken as the end of the merge.
template <int Count> bool MergeChosen(Frame& frame) {
    return frame.Merge() && frame.Merge()->MergeCount() == Count;
}
// After the first pick the list shows the pick's kind and tier first, the pick itself in front.
template <int Position> void AttachMergeSlot(Frame& frame) {
    const ItemSlot* slot = TutorialSearch::SlotAt<ItemSlot>(*frame.Merge(), Position);
    if (AttachOrWait(frame, FirstButtonOf(slot), "the synthesis list's next slot", true))
        frame.SetSubStep(Position + 3);
}
// Reached with three items chosen; sub-step 6 then waits for the choice to empty.
void AttachMerge(Frame& frame) {
    if (AttachOrWait(frame, E::Button(*frame.Merge(), MergePopup::MergeButton), "the synthesis button", true))
        frame.SetSubStep(6);
}

// Tutorial 12: the equipment.
void PointHeroes(Frame& frame) {
    frame.Point(HeroTab);
}
bool HeroesOpen(Frame& frame) {
    return Open(frame.Heroes());
}
void AttachWearer(Frame& frame) {
    // At this point the slot index is still the hero list position found at the start.
    const HeroSlot* slot = TutorialSearch::SlotAt<HeroSlot>(*frame.Heroes(), frame.SlotIndex());
    if (!slot || !slot->unit) {
        frame.LogMissing("the hero list slot of the wearer");
        return;
    }
    // Attaching comes before the index is overwritten, so a failed attempt can read the list
    // position again on the next pass.
    if (!AttachOrWait(frame, FirstButtonOf(slot), "the hero list slot of the wearer", true)) return;
    // From here the slot index holds the hero's own index instead of the list position. With hero
    // 7 at position 2, ShowsRemembered compares against 7.
    frame.SlotIndex() = slot->unit->index;
    frame.SetSubStep(2);
}
// Shared by tutorials 12 and 16; in both, the slot index must hold a hero index when this runs.
bool ShowsRemembered(Frame& frame) {
    const HeroSlot* shown = frame.Heroes() ? frame.Heroes()->ChoiceHeroUnit() : nullptr;
    return shown && shown->unit && shown->unit->index == frame.SlotIndex();
}
void AttachWornSlot(Frame& frame) {
    const std::shared_ptr<Item>& item = frame.RememberedItem();
    // Item indexes 0 to 2 choose the armour button and 3 upwards the weapon button. With no
    // remembered item the weapon button is taken.
    const int button = item && item->index < FirstWeaponIndex ? HeroPopup::ArmorButton : HeroPopup::WeaponButton;
    // No lock is requested, so the other controls keep the state they had.
    if (AttachOrWait(frame, E::Button(*frame.Heroes(), button), "the hero screen's equipment slot"))
        frame.SetSubStep(3);
}
// An open list without slots just waits, without a log entry; only a filled list lets
// AttachFirstPiece look for slot 0.
bool EquipmentListed(Frame& frame) {
    return Open(frame.Equipment()) && !frame.Equipment()->Scrollslots().empty();
}
void AttachFirstPiece(Frame& frame) {
    if (AttachOrWait(frame, FirstButtonOf(TutorialSearch::SlotAt<ItemSlot>(*frame.Equipment(), 0)),
                     "the equipment list's first slot", true))
        frame.SetSubStep(4);
}
// Any picked piece will do; it is not compared with the remembered item.
bool PiecePicked(Frame& frame) {
    return frame.Equipment() && frame.Equipment()->ChangeItem() != nullptr;
}
void AttachWear(Frame& frame) {
    if (AttachOrWait(frame, E::Button(*frame.Equipment(), HeroWearPopup::DoneButton),
                     "the equipment list's wear button", true))
        frame.SetSubStep(5);
}
// The closing of the list is the signal that ends tutorial 12. A missing screen counts as closed.
bool EquipmentClosed(Frame& frame) {
    return !Open(frame.Equipment());
}

// Tutorial 14: the hero level-up.
bool HeroesListed(Frame& frame) {
    return Open(frame.Heroes()) && !frame.Heroes()->Scrollslots().empty();
}
void AttachFirstHero(Frame& frame) {
    if (AttachOrWait(frame, FirstButtonOf(TutorialSearch::SlotAt<HeroSlot>(*frame.Heroes(), 0)),
                     "the hero list's first slot", true))
        frame.SetSubStep(2);
}
// Unlike ShowsRemembered this accepts whichever hero is shown, because the slot index holds a
// scroll count in this tutorial.
bool HeroShown(Frame& frame) {
    return frame.Heroes() && frame.Heroes()->ChoiceHeroUnit() != nullptr;
}
void AttachLevelUp(Frame& frame) {
    if (AttachOrWait(frame, E::Button(*frame.Heroes(), HeroPopup::LevelUpButton), "the hero screen's level-up"))
        frame.SetSubStep(3);
}
// Compares with the count kept by FirstHeroLevels; a rise passes as well as a fall.
bool HeroScrollsChanged(Frame& frame) {
    return UserData::Instance().goodsinfo.experienceScroll[1] != frame.SlotIndex();
}
void FinishHeroLevelUp(Frame& frame) {
    frame.Finish(14);
    // Back to the value for none, so that the old scroll count is not read as a position or a hero
    // index later.
    frame.SlotIndex() = -1;
}

// Tutorial 15: the unit level-up.
void PointInventory(Frame& frame) {
    frame.Point(InventoryTab);
}
bool InventoryOpen(Frame& frame) {
    return Open(frame.Inventory());
}
// The hand goes on a toggle here, not a button; AttachOrWait accepts both as selectable controls.
void AttachUnitTab(Frame& frame) {
    if (AttachOrWait(frame, E::Toggle(*frame.Inventory(), InventoryPopup::UnitTab), "the inventory's unit view", true))
        frame.SetSubStep(2);
}
// Listed slots alone would not be enough, since they could belong to another view of the
// inventory; the unit toggle must be on too.
bool UnitsListed(Frame& frame) {
    const engine::Toggle* units = E::Toggle(*frame.Inventory(), InventoryPopup::UnitTab);
    return units && units->isOn() && !frame.Inventory()->Scrollslots().empty();
}
// The slot of a unit that can level up, not slot 0: the inventory's sort puts the highest tier and
// level first, which can be a unit at the account level whose level-up does nothing.
void AttachUnitToLevel(Frame& frame) {
    InventoryPopup& inventory = *frame.Inventory();
    ItemSlot* slot = TutorialSearch::SlotAt<ItemSlot>(inventory, TutorialSearch::FirstUnitToLevel(inventory));
    if (!slot || !slot->item) {
        frame.LogMissing("an inventory slot of a unit that can level up");
        return;
    }
    inventory.SetVerticalSlotToContentPosition(slot->gameObject()->rectTransform());
    // Nothing is remembered until the hand is attached, so a retry starts without half-written
    // values.
    if (!AttachOrWait(frame, FirstButtonOf(slot), "the inventory slot's button", true)) return;
    frame.RememberedItem() = slot->item;
    // The item and its present level form the baseline. If the level is 4 here, UnitLevelChanged
    // holds once the same item shows another level, such as 5.
    frame.SlotIndex() = slot->item->level;
    frame.SetSubStep(3);
}
bool UnitDetailsOpen(Frame& frame) {
    return frame.Inventory() && frame.Inventory()->ActiveUnitInfo();
}
// Missing unit details give no button, so the step stays at sub-step 3 and tries again.
void AttachUnitLevelUp(Frame& frame) {
    engine::Button* levelUp =
        frame.UnitDetails() ? frame.UnitDetails()->GetButton(CharacterInfoPopup::UnitLevelUpButtonName) : nullptr;
    if (AttachOrWait(frame, levelUp, "the unit details' level-up")) frame.SetSubStep(4);
}
// Without a remembered item this does not hold, and the step keeps waiting.
bool UnitLevelChanged(Frame& frame) {
    const std::shared_ptr<Item>& item = frame.RememberedItem();
    return item && item->level != frame.SlotIndex();
}
void FinishUnitLevelUp(Frame& frame) {
    frame.Finish(15);
    // The slot index held a unit level, which must not be left behind as if it were a position.
    frame.SlotIndex() = -1;
}

// Tutorial 16: the hero tier-up.
HeroSlot* SlotShowing(const HeroPopup& heroes, int heroIndex) {
    // The hero is searched for by its index because its position in the list is not known. Empty
    // entries, objects without a HeroSlot and slots without a unit are passed over.
    for (const engine::Ref<engine::GameObject>& listed : heroes.Scrollslots())
        if (HeroSlot* slot = listed ? listed->GetComponent<HeroSlot>() : nullptr;
            slot && slot->unit && slot->unit->index == heroIndex)
            return slot;
    return nullptr;
}
// Also looks for the hero's slot, so ShowTierUpHero does not start before that slot exists.
bool TierUpHeroListed(Frame& frame) {
    return HeroesListed(frame) && SlotShowing(*frame.Heroes(), frame.SlotIndex());
}
void ShowTierUpHero(Frame& frame) {
    // Locked directly here, ahead of the change of hero, so AttachOrWait below is called without
    // its own lock.
    frame.Lock();
    // Not null here: the row's wait found the same slot earlier in this pass.
    HeroSlot* slot = SlotShowing(*frame.Heroes(), frame.SlotIndex());
    frame.Heroes()->SetChangeHero(slot);
    if (AttachOrWait(frame, FirstButtonOf(slot), "the hero list slot of the hero to tier up")) frame.SetSubStep(2);
}
bool ShowsTierUpHero(Frame& frame) {
    return ShowsRemembered(frame);
}
void AttachTierUp(Frame& frame) {
    // Attaching comes first, so a retry still finds the hero index that ShowsTierUpHero compares
    // with.
    if (!AttachOrWait(frame, E::Button(*frame.Heroes(), HeroPopup::TierUpButton), "the hero screen's tier-up")) return;
    // The slot index changes from the hero's index to its tier, the baseline for ShownTierChanged.
    // The shown hero can be used without a test because the row's wait has just checked it and its
    // unit.
    frame.SlotIndex() = frame.Heroes()->ChoiceHeroUnit()->unit->tier;
    frame.SetSubStep(3);
}
bool ShownTierChanged(Frame& frame) {
    const HeroSlot* shown = frame.Heroes() ? frame.Heroes()->ChoiceHeroUnit() : nullptr;
    return shown && shown->unit && shown->unit->tier != frame.SlotIndex();
}

// Side-menu tutorials 17 to 20.
int MenuEntryOf(int tutorial) {
    // Tutorials 18 and 19 share the quest entry; they part ways at sub-step 2.
    switch (tutorial) {
    case 17:
        return OfflineEntry;
    case 20:
        return MailEntry;
    default:
        return QuestEntry;
    }
}
bool MenuOpen(Frame& frame) {
    return frame.TopBar() && frame.TopBar()->IsOpenMenu();
}
void AttachMenuEntry(Frame& frame) {
    // TargetControl may return none, and then the step stays at its sub-step and tries again.
    if (AttachOrWait(frame, frame.TargetControl(MenuEntryOf(TutorialOf(frame))), "the side menu's entry"))
        frame.SetSubStep(2);
}
void PointMenu(Frame& frame) {
    // With the menu already open the step goes straight to the entry and on to sub-step 2.
    // Otherwise the hand goes to the menu button, the sub-step stays at 1, and the MenuOpen row
    // attaches the entry later.
    if (MenuOpen(frame))
        AttachMenuEntry(frame);
    else
        frame.Point(SideMenuButton);
}
bool OfflineOpen(Frame& frame) {
    return Open(frame.Offline());
}
void AttachOfflineClaim(Frame& frame) {
    if (!AttachOrWait(frame, E::Button(*frame.Offline(), OfflineClaimButton), "the offline screen's claim", true))
        return;
    // The menu is hidden only after the claim has been found, so a missing claim leaves it as it
    // was.
    HideSideMenu(frame);
    frame.SetSubStep(3);
}
// The tutorial starts with eight rewards and ends when none is left.
bool NoOfflineReward(Frame&) {
    return GlobalData::Instance().offlineRewardCount == 0;
}
bool DailyQuestsOpen(Frame& frame) {
    return Open(frame.DailyQuests());
}
void AttachDailyQuest(Frame& frame) {
    // The slot index serves as the row's position here and as the record's position in
    // DailyQuestClaimed, so both lists must share one order.
    const QuestSlot* row = TutorialSearch::SlotAt<QuestSlot>(*frame.DailyQuests(), frame.SlotIndex());
    if (!AttachOrWait(frame, FirstButtonOf(row), "the daily quest's row", true)) return;
    HideSideMenu(frame);
    frame.SetSubStep(3);
}
// The record of a quest list position; none for a position the list does not hold.
const QuestData* QuestAt(QuestType type, int position) {
    // Looked up with find, because operator[] would add an empty list for a type that has none.
    const auto list = UserData::Instance().questList.find(type);
    // The order of the tests matters: the list must exist before its size is read, and a negative
    // position such as -1 is refused before the cast below would turn it into a huge index.
    if (list == UserData::Instance().questList.end() || position < 0 ||
        position >= static_cast<int>(list->second.size()))
        return nullptr;
    return &list->second[static_cast<std::size_t>(position)];
}
bool DailyQuestClaimed(Frame& frame) {
    const QuestData* quest = QuestAt(QuestType::Daily, frame.SlotIndex());
    // A missing record keeps the step waiting, so it is logged to show why.
    if (!quest) frame.LogMissing("the daily quest record");
    // Only the value 2 ends the wait; any other value keeps it going.
    return quest && quest->isClear == 2;
}
void FinishDailyQuest(Frame& frame) {
    frame.Finish(18);
    frame.SlotIndex() = -1;
}
void AttachAchievementTab(Frame& frame) {
    // The row's wait tested the daily quest screen, not the quest window that holds the tab, so
    // the window needs its own null test.
    if (!AttachOrWait(frame, frame.Quests() ? E::Toggle(*frame.Quests(), DailyPopup::AchieveMentTab) : nullptr,
                      "the quest window's achievement tab", true))
        return;
    HideSideMenu(frame);
    frame.SetSubStep(3);
}
bool AchievementsOpen(Frame& frame) {
    return Open(frame.Achievements());
}
void AttachAchievement(Frame& frame) {
    const QuestData* quest = QuestAt(QuestType::AchieveMent, frame.SlotIndex());
    const QuestSlot* row = TutorialSearch::SlotAt<QuestSlot>(*frame.Achievements(), frame.SlotIndex());
    // A missing record stops the condition before AttachOrWait, so nothing gets locked, and it is
    // logged in the branch. A missing button has already been logged by AttachOrWait.
    if (!quest || !AttachOrWait(frame, FirstButtonOf(row), "the achievement's row", true)) {
        if (!quest) frame.LogMissing("the achievement record");
        return;
    }
    // Keeps the level from before the claim. If it is 2 here, AchievementLevelRose needs 3 or
    // more; the slot index still holds the list position.
    frame.SubSlotIndex() = quest->questLevel;
    frame.SetSubStep(4);
}
// Only a rise counts, unlike the hero and unit waits, which accept any difference.
bool AchievementLevelRose(Frame& frame) {
    const QuestData* quest = QuestAt(QuestType::AchieveMent, frame.SlotIndex());
    return quest && quest->questLevel > frame.SubSlotIndex();
}
void FinishAchievement(Frame& frame) {
    frame.Finish(19);
    // This tutorial used both values, the position and the old level, so both go back to none.
    frame.SlotIndex() = -1;
    frame.SubSlotIndex() = -1;
}
bool MailboxOpen(Frame& frame) {
    return Open(frame.Mailbox());
}
// Opening the mailbox is enough to finish; no letter has to be claimed.
void FinishMail(Frame& frame) {
    frame.Finish(20);
    HideSideMenu(frame);
}

// Tutorial 21: the battle pass.
void PointBattlePass(Frame& frame) {
    frame.Point(BattlePassEntry);
}
bool BattlePassOpen(Frame& frame) {
    return Open(frame.BattlePass());
}
// After this the step no longer watches the button but waits for the badge to disappear.
void AttachClaimAll(Frame& frame) {
    if (AttachOrWait(frame, E::Button(*frame.BattlePass(), BattlePassPopupMgr::GetAllButton),
                     "the battle pass's claim-all", true))
        frame.SetSubStep(2);
}
bool PassBadgeHidden(Frame& frame) {
    return !PassBadgeShown(frame);
}
void FinishBattlePass(Frame& frame) {
    frame.Finish(21);
    // Both values are put back to none, although the rows of this tutorial do not write them.
    frame.SlotIndex() = -1;
    frame.SubSlotIndex() = -1;
}

constexpr int AfterDialogue = TutorialSteps::AfterDialogue;

// step, sub-step, waits for, then.
constexpr std::array Steps{
    // The starts: the gate holds (the frame tests it) and the tutorial's search finds something to do.
    TutorialSteps::Row{18, 0, nullptr, StartTutorial},
    TutorialSteps::Row{19, 0, nullptr, StartTutorial},
    TutorialSteps::Row{20, 0, nullptr, StartTutorial},
    TutorialSteps::Row{21, 0, nullptr, StartTutorial},
    TutorialSteps::Row{22, 0, nullptr, StartTutorial},
    TutorialSteps::Row{23, 0, UnitMergeFound, StartTutorial},
    TutorialSteps::Row{24, 0, WearableFound, StartTutorial},
    TutorialSteps::Row{25, 0, EquipmentMergeFound, StartTutorial},
    TutorialSteps::Row{26, 0, FirstHeroLevels, StartTutorial},
    TutorialSteps::Row{27, 0, UnitLevelFound, StartTutorial},
    TutorialSteps::Row{28, 0, TierUpFound, StartTutorial},
    TutorialSteps::Row{29, 0, OfflineFull, StartTutorial},
    TutorialSteps::Row{30, 0, DailyQuestFound, StartTutorial},
    TutorialSteps::Row{31, 0, AchievementFound, StartTutorial},
    TutorialSteps::Row{32, 0, MailWaiting, StartTutorial},
    TutorialSteps::Row{33, 0, PassBadgeShown, StartTutorial},
    // 6 to 10: the dungeons.
    TutorialSteps::Row{18, AfterDialogue, nullptr, PointDungeons},
    TutorialSteps::Row{18, 1, DungeonsOpen, AttachDungeon},
    TutorialSteps::Row{18, 2, SideStoriesOpen, AttachSideStory},
    TutorialSteps::Row{18, 3, SideStagesOpen, AttachFirstSideStage},
    TutorialSteps::Row{19, AfterDialogue, nullptr, PointDungeons},
    TutorialSteps::Row{19, 1, DungeonsOpen, AttachDungeon},
    TutorialSteps::Row{19, 2, SeasonOpen, FinishHere},
    TutorialSteps::Row{20, AfterDialogue, nullptr, PointDungeons},
    TutorialSteps::Row{20, 1, DungeonsOpen, AttachDungeon},
    TutorialSteps::Row{20, 2, SeasonOpen, FinishHere},
    TutorialSteps::Row{21, AfterDialogue, nullptr, PointDungeons},
    TutorialSteps::Row{21, 1, DungeonsOpen, AttachDungeon},
    TutorialSteps::Row{21, 2, EndlessOpen, FinishHere},
    TutorialSteps::Row{22, AfterDialogue, nullptr, FinishDestiny},
    // 11 and 13: the synthesis of units and of equipment.
    TutorialSteps::Row{23, AfterDialogue, nullptr, PointInventory},
    TutorialSteps::Row{23, 1, InventoryOpen, AttachMergeOpen},
    TutorialSteps::Row{23, 2, MergeOpen, AttachFirstCandidate},
    TutorialSteps::Row{23, 3, MergeChosen<1>, AttachMergeSlot<1>},
    TutorialSteps::Row{23, 4, MergeChosen<2>, AttachMergeSlot<2>},
    TutorialSteps::Row{23, 5, MergeChosen<3>, AttachMerge},
    TutorialSteps::Row{23, 6, MergeChosen<0>, FinishHere},
    TutorialSteps::Row{25, AfterDialogue, nullptr, PointInventory},
    TutorialSteps::Row{25, 1, InventoryOpen, AttachMergeOpen},
    TutorialSteps::Row{25, 2, MergeOpen, AttachFirstCandidate},
    TutorialSteps::Row{25, 3, MergeChosen<1>, AttachMergeSlot<1>},
    TutorialSteps::Row{25, 4, MergeChosen<2>, AttachMergeSlot<2>},
    TutorialSteps::Row{25, 5, MergeChosen<3>, AttachMerge},
    TutorialSteps::Row{25, 6, MergeChosen<0>, FinishHere},
    // 12: the equipment.
    TutorialSteps::Row{24, AfterDialogue, nullptr, PointHeroes},
    TutorialSteps::Row{24, 1, HeroesOpen, AttachWearer},
    TutorialSteps::Row{24, 2, ShowsRemembered, AttachWornSlot},
    TutorialSteps::Row{24, 3, EquipmentListed, AttachFirstPiece},
    TutorialSteps::Row{24, 4, PiecePicked, AttachWear},
    TutorialSteps::Row{24, 5, EquipmentClosed, FinishHere},
    // 14: the hero level-up.
    TutorialSteps::Row{26, AfterDialogue, nullptr, PointHeroes},
    TutorialSteps::Row{26, 1, HeroesListed, AttachFirstHero},
    TutorialSteps::Row{26, 2, HeroShown, AttachLevelUp},
    TutorialSteps::Row{26, 3, HeroScrollsChanged, FinishHeroLevelUp},
    // 15: the unit level-up.
    TutorialSteps::Row{27, AfterDialogue, nullptr, PointInventory},
    TutorialSteps::Row{27, 1, InventoryOpen, AttachUnitTab},
    TutorialSteps::Row{27, 2, UnitsListed, AttachUnitToLevel},
    TutorialSteps::Row{27, 3, UnitDetailsOpen, AttachUnitLevelUp},
    TutorialSteps::Row{27, 4, UnitLevelChanged, FinishUnitLevelUp},
    // 16: the hero tier-up.
    TutorialSteps::Row{28, AfterDialogue, nullptr, PointHeroes},
    TutorialSteps::Row{28, 1, TierUpHeroListed, ShowTierUpHero},
    TutorialSteps::Row{28, 2, ShowsTierUpHero, AttachTierUp},
    TutorialSteps::Row{28, 3, ShownTierChanged, FinishHere},
    // 17 to 20: the side menu.
    TutorialSteps::Row{29, AfterDialogue, nullptr, PointMenu},
    TutorialSteps::Row{29, 1, MenuOpen, AttachMenuEntry},
    TutorialSteps::Row{29, 2, OfflineOpen, AttachOfflineClaim},
    TutorialSteps::Row{29, 3, NoOfflineReward, FinishHere},
    TutorialSteps::Row{30, AfterDialogue, nullptr, PointMenu},
    TutorialSteps::Row{30, 1, MenuOpen, AttachMenuEntry},
    TutorialSteps::Row{30, 2, DailyQuestsOpen, AttachDailyQuest},
    TutorialSteps::Row{30, 3, DailyQuestClaimed, FinishDailyQuest},
    TutorialSteps::Row{31, AfterDialogue, nullptr, PointMenu},
    TutorialSteps::Row{31, 1, MenuOpen, AttachMenuEntry},
    TutorialSteps::Row{31, 2, DailyQuestsOpen, AttachAchievementTab},
    TutorialSteps::Row{31, 3, AchievementsOpen, AttachAchievement},
    TutorialSteps::Row{31, 4, AchievementLevelRose, FinishAchievement},
    TutorialSteps::Row{32, AfterDialogue, nullptr, PointMenu},
    TutorialSteps::Row{32, 1, MenuOpen, AttachMenuEntry},
    TutorialSteps::Row{32, 2, MailboxOpen, FinishMail},
    // 21: the battle pass.
    TutorialSteps::Row{33, AfterDialogue, nullptr, PointBattlePass},
    TutorialSteps::Row{33, 1, BattlePassOpen, AttachClaimAll},
    TutorialSteps::Row{33, 2, PassBadgeHidden, FinishBattlePass},
};

} // namespace

// The table has static storage, so the returned span stays valid for the whole run.
std::span<const TutorialSteps::Row> TutorialSteps::Rows() {
    return Steps;
}

void TutorialSteps::Progress(TutorialStepFrame& frame) {
    for (const Row& row : Steps)
        if (row.step == frame.Step() && row.subStep == frame.SubStep() && (!row.waits || row.waits(frame))) {
            row.then(frame);
            // Leaving at once limits a pass to one action. The action may have moved the sub-step,
            // and going on could let a later row match the new one in the same pass.
            return;
        }
}

void TutorialSteps::AfterDialogueOf(TutorialStepFrame& frame) {
    for (const Row& row : Steps)
        if (row.step == frame.Step() && row.subStep == AfterDialogue) {
            // The wait of such a row is not tested here; a condition has to sit in the action
            // itself, as in PointMenu. A step without such a row does nothing when its dialogue
            // closes.
            row.then(frame);
            return;
        }
}
