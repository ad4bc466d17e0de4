#pragma once

#include "common/Item.h"
#include "engine/ui/Selectable.h"
#include "tutorial/TutorialSearch.h"

#include <memory>
#include <string_view>

class AchieveMentPopup;
class BattlePassPopupMgr;
class CharacterInfoPopup;
class DailyPopup;
class DayQuestPopup;
class DungeonPopup;
class EndlessPopup;
class HeroPopup;
class HeroWearPopup;
class IPStoryPopup;
class InventoryPopup;
class LetterPopup;
class MainPopup;
class MergePopup;
class OfflinePopupMgr;
class SeasonPopup;
class SideStagePopup;
class UserManager;

// What the steps of the guided tutorials of the dungeons, the synthesis, the equipment, the growth
// screens, the side menu and the battle pass do with the tutorial frame: the sub-step and the values a
// step remembers, the lock-down, the hand, the dialogue and the finish. The lobby's tutorial frame
// provides it; the steps never reach the frame otherwise.
class TutorialStepFrame {
public:
    virtual ~TutorialStepFrame() = default;

    // The lobby screens the steps watch; none while the lobby lacks one.
    virtual DungeonPopup* Dungeons() const = 0;
    virtual IPStoryPopup* SideStories() const = 0;
    virtual SideStagePopup* SideStages() const = 0;
    virtual SeasonPopup* Season() const = 0;
    virtual EndlessPopup* Endless() const = 0;
    virtual InventoryPopup* Inventory() const = 0;
    virtual CharacterInfoPopup* UnitDetails() const = 0;
    virtual MergePopup* Merge() const = 0;
    virtual MainPopup* Main() const = 0;
    virtual HeroPopup* Heroes() const = 0;
    virtual HeroWearPopup* Equipment() const = 0;
    virtual OfflinePopupMgr* Offline() const = 0;
    virtual DailyPopup* Quests() const = 0;
    virtual DayQuestPopup* DailyQuests() const = 0;
    virtual AchieveMentPopup* Achievements() const = 0;
    virtual LetterPopup* Mailbox() const = 0;
    virtual BattlePassPopupMgr* BattlePass() const = 0;
    virtual UserManager* TopBar() const = 0;

    // The current step (18 to 33 for tutorials 6 to 21).
    virtual int Step() const = 0;
    // The current step's sub-step; a write moves the step there.
    virtual int SubStep() const = 0;
    virtual void SetSubStep(int subStep) = 0;
    // The values a step remembers (-1 when none) and the item it remembers.
    virtual int& SlotIndex() = 0;
    virtual int& SubSlotIndex() = 0;
    virtual std::shared_ptr<Item>& RememberedItem() = 0;

    // The searches' buffers, kept from one call to the next.
    virtual TutorialSearch& Search() = 0;

    // Exactly one screen open (the lobby is idle).
    virtual bool Idle() const = 0;
    // Every button and toggle of the open screens made unusable.
    virtual void Lock() = 0;
    // The hand shown at pointing target `target` (0 to 16), whose button or toggle becomes usable.
    virtual void Point(int target) = 0;
    // The button or toggle of pointing target `target`; none when the scene has no such target.
    virtual engine::Selectable* TargetControl(int target) const = 0;
    // The hand shown as a child of the control, at its origin, and the control made usable; a missing
    // control changes nothing.
    virtual void Attach(engine::Selectable* control) = 0;
    // The start of the current step's tutorial: its analytics, then its dialogue, which locks the
    // interface while it plays.
    virtual void Start() = 0;
    // Reports tutorial `tutorial` done, marks it cleared and unlocks; the hand is hidden first unless
    // `keepHand`.
    virtual void Finish(int tutorial, bool keepHand = false) = 0;
    // Logs, once per sub-step, that the step waits for a list position that is not there.
    virtual void LogMissing(std::string_view what) = 0;
};
