#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "tutorial/Event.h"
#include "ui/SimpleUI.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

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
class Item;
class LetterPopup;
class MainPopup;
class OfflinePopupMgr;
class PartyPopup;
class SeasonPopup;
class ShopPopup;
class SideStagePopup;
class StagePopup;
class UserInfo;
class UserManager;

// The guided lobby tutorials of "MainScene". A tutorial starts when its gate holds, plays its
// dialogue, then locks every control of every open screen and points the hand at one control at a
// time until the task is done; it is then reported to the server, marked cleared, and the
// interface is unlocked again.
//
// What each tutorial does lives in two tables (TutorialStep.h): the gates (one row per tutorial)
// and the steps ((step, sub-step) -> what it waits for and what it then does). The scheduler and
// the operations below are the machinery the rows use.
//
// Scene elements: gameEvent the dialogue player on the frame's dialogue panel; eventBtn the
// full-screen "next" of the dialogue; tutorialBtn a second full-screen button that only the scene
// shows; tutorialObject the hand; tutorialPositions the pointing targets P0 to P16. None of the
// frame's own buttons is in btns, so no lock-down takes them.
class TutorialUI : public SimpleUI {
public:
    enum class TutorialName {
        InGameStart = 0,
        OutGameStart,
        PartySetting,
        CampaignStart,
        CampaignAgain,
        NameSetting,
        IPDungeon,
        SeasonDungeon,
        WeeklyDungeon,
        EndlessDungeon,
        DestinyDungeon,
        UnitMerge,
        EquipmentWear,
        EquipmentMerge,
        HeroLevelUp,
        UnitLevelUp,
        HeroTierUp,
        OfflineValue,
        DailyQuestReward,
        AchieveMentReward,
        LetterGet,
        BattlePassReward,
        FirstCampaignLose,
    };
    static constexpr int TutorialCount = 23;
    // The first step of each tutorial; steps 0 to 7 are the tutorial battle's and have no lobby logic.
    static constexpr std::array<int, TutorialCount> TutorialStartIndex{0,  8,  10, 13, 14, 15, 18, 19,
                                                                       20, 21, 22, 23, 24, 25, 26, 27,
                                                                       28, 29, 30, 31, 32, 33, 34};
    static constexpr int LastStep = 34;
    static constexpr int TargetCount = 17;
    // The once-per-device analytics name of a tutorial's start: its name followed by this.
    static constexpr std::string_view EventSuffix = "_UI";

    // ---- Scene-wired ----
    Event gameEvent;
    engine::Ref<engine::Button> eventBtn;
    engine::Ref<engine::Button> tutorialBtn;
    engine::Ref<engine::Animator> tutorialObject;
    // The hand's own parent, taken when the component is created.
    engine::Ref<engine::Transform> tutorialObjectParent;
    std::vector<engine::Ref<engine::RectTransform>> tutorialPositions;
    // The skip control; shown only while a tutorial is under way.
    engine::Ref<engine::Button> skipBtn;

    // The screens found by the last lock-down, unlock or start: what the idle test counts.
    std::vector<SimpleUI*> simpleUIs;
    // ---- The lobby screens the steps watch ----
    engine::Ref<ShopPopup> shopPopup;
    engine::Ref<PartyPopup> partyPopup;
    engine::Ref<StagePopup> stagePopup;
    UserInfo* userInfo = nullptr;
    engine::Ref<DungeonPopup> dungeonPopup;
    engine::Ref<IPStoryPopup> iPStoryPopup;
    engine::Ref<SideStagePopup> sideStagePopup;
    engine::Ref<UserManager> userManager;
    engine::Ref<InventoryPopup> inventoryPopup;
    engine::Ref<CharacterInfoPopup> characterInfoPopup;
    // The synthesis screen; its tutorial operations are those of MergeScreen.
    engine::Ref<SimpleUI> mergePopup;
    engine::Ref<MainPopup> mainPopup;
    engine::Ref<HeroPopup> heroPopup;
    engine::Ref<HeroWearPopup> heroWearPopup;
    engine::Ref<SeasonPopup> seasonPopup;
    engine::Ref<EndlessPopup> endlessPopup;
    engine::Ref<OfflinePopupMgr> offlinePopupMgr;
    engine::Ref<DailyPopup> dailyPopup;
    engine::Ref<DayQuestPopup> dayQuestPopup;
    engine::Ref<AchieveMentPopup> achieveMentPopup;
    engine::Ref<LetterPopup> letterPopup;
    engine::Ref<BattlePassPopupMgr> battlePassPopupMgr;

    // ---- State ----
    int tutorialIndex = 0;
    int tutorialSubIndex = 0;
    // What a step remembers.
    std::shared_ptr<Item> item;
    int slotIndex = -1;
    int subSlotIndex = -1;
    std::vector<int> notCompleteTutorials;
    int currentNotCompleteTutorialIndex = 0;
    bool isTutorialPlaying = false;
    // The tutorial under way: the one whose first step started it.
    int playingTutorial = -1;

    // The first step of tutorial `nameIndex`; -1 outside 0 to 22.
    static int GetTutorialStartIndex(int nameIndex);
    // The tutorial that step `step` belongs to; -1 outside 0 to 34.
    static int TutorialOfStep(int step);
    // The analytics name of a tutorial ("OutGameStart"); empty outside 0 to 22.
    static std::string_view NameOf(int tutorial);

    // One pass of the current step's rows; nothing unless the game clock runs at exactly 1.
    void CheckTutorialProgress();
    // What the step whose dialogue has just closed does next (the step that opened the dialogue,
    // not the one the tutorial has moved on to meanwhile).
    void SetTutorialFunc();
    // The dialogue's "next": starts a loaded dialogue, completes or advances its line, or closes it.
    void EventBtn();
    // Lock-down: every button and toggle of every active screen non-interactable.
    void OffUIBtns();
    // Unlock: every control the tutorial changed gets back the state it had before.
    void OnUIBtns();
    void LogTutorialEvent();
    void TutorialBtn();
    // Ends the tutorial under way (see TutorialUI.cpp); nothing when none is.
    void Skip();
    // The exhibition preview; nothing when it has run, the campaign is at stage 1 or below, or the
    // frame is hidden (no tutorial pending).
    void PreviewShow();
    // Every tutorial flag set, in memory only.
    void ShowVersion();
    engine::Routine ContentUnLockCheat();
    static void OpenPopupText(engine::GameObject* obj);
    static void ClosePopupText(engine::GameObject* obj);

    // ---- What the step rows use ----
    bool Done(int tutorial) const;
    // The account level is `level` or more.
    bool Level(int level) const;
    // Exactly one screen open, by the count taken at the start of this pass.
    bool Idle() const { return openScreens == 1; }
    bool MainOpen() const;
    // The hand is shown.
    bool HandShown() const;
    // Target Pk's object is shown.
    bool TargetShown(int target) const;
    engine::RectTransform* Target(int target) const;
    // The button or toggle on target Pk.
    engine::Selectable* TargetControl(int target) const;

    // start: the tutorial's analytics, then the current step's dialogue.
    void StartTutorial();
    // dialogue: the current step's dialogue; it locks the interface and pauses the game clock.
    void Dialogue();
    // point Pk: the hand at target Pk, Pk's control interactable.
    void Point(int target);
    // The hand at target Pk's first child, Pk's control interactable.
    void PointChild(int target);
    // The hand at a control's world position without moving it under the control.
    void PointAt(const engine::Transform& at, engine::Selectable* control);
    // attach: the hand a child of the control at its origin, the control interactable.
    void Attach(engine::Selectable* control);
    void ShowHand();
    // The hand back under its own parent, hidden.
    void HideHand();
    // Every change of a control's interactable state goes through here, so that the unlock can give
    // back the state the control had before the tutorial first touched it.
    void SetInteractable(engine::Selectable* control, bool interactable);
    // Gives one control back the state it had before the tutorial (it stays recorded).
    void RestoreInteractable(engine::Selectable* control);
    // Queues POST_TutorialWrite with [tutorial].
    static void Report(int tutorial);
    // done[tutorial] and its removal from the pending list.
    void MarkCleared(int tutorial);
    // No tutorial under way: sub-step 0, cursor 0, unlock, and the shop's page free to scroll again
    // (the draw and party tutorials hold it still; skipped, they would leave it held).
    void EndTutorial();
    // Lets the shop's page scroll up and down, or holds it still (the scroll view two levels above
    // shop element 0).
    void SetShopScrolling(bool vertical);
    // finish n: the hand hidden, n reported, cleared, and the tutorial ended.
    void Finish(int tutorial);
    // -> s
    void SetSub(int sub) { tutorialSubIndex = sub; }
    // step t at sub-step 0
    void GoStep(int step);

    // The skip control's label.
    void SetLanguage() override;
    void Awake() override;
    void StartUp() override;
    void Update() override;

private:
    struct Recorded {
        engine::Ref<engine::Selectable> control;
        bool interactable;
    };
    // A control's identity for the record: its object's instance id (never reused) and its slot.
    static std::uint64_t KeyOf(const engine::Selectable& control);
    // The tutorial at the cursor, or -1 with an empty list.
    int CursorTutorial() const;
    void FindScreens();
    void CountOpenScreens();
    void Show(const engine::Ref<engine::Button>& button, bool shown) const;
    // The dialogue of step `step` loaded and started.
    void LoadDialogue(int step);
    // The first row of (step, sub) whose wait holds.
    void RunRows(int step, int sub);

    int openScreens = 0;
    // The step and tutorial whose dialogue is showing, for its close.
    int dialogueStep = -1;
    int dialogueTutorial = -1;
    std::vector<Recorded> recorded;
    std::unordered_set<std::uint64_t> recordedKeys;
};
