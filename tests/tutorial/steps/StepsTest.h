#pragma once

#include "../../ui/LobbyTest.h"

#include "common/DataManager.h"
#include "common/PlayerData.h"
#include "engine/core/Debug.h"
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
#include "popups/unit/CharacterInfoPopup.h"
#include "tutorial/TutorialSteps.h"
#include "ui/DungeonPopup.h"
#include "ui/EndlessPopup.h"
#include "ui/IPStoryPopup.h"
#include "ui/ScreenElements.h"
#include "ui/SeasonPopup.h"
#include "ui/SideStagePopup.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tutorial::test {

// The tutorial frame as the steps use it, over the real lobby: the screens found by name, the
// pointing targets wired to the lobby controls of their roles, and what the steps ask of it
// recorded (a lock only counted, a point or attach making its control usable).
class FakeFrame : public TutorialStepFrame {
public:
    template <class T> static T* Named(const char* name) { return GlobalData::FindObjectScript<T>(name); }

    DungeonPopup* Dungeons() const override { return Named<DungeonPopup>("DungeonPopup"); }
    IPStoryPopup* SideStories() const override { return Named<IPStoryPopup>("IPStoryPopup"); }
    SideStagePopup* SideStages() const override { return Named<SideStagePopup>("SideStagePopup"); }
    SeasonPopup* Season() const override { return Named<SeasonPopup>("SeasonPopup"); }
    EndlessPopup* Endless() const override { return Named<EndlessPopup>("EndlessPopup"); }
    InventoryPopup* Inventory() const override { return Named<InventoryPopup>("InventoryPopup"); }
    CharacterInfoPopup* UnitDetails() const override { return Named<CharacterInfoPopup>("CharacterInfoPopup"); }
    MergePopup* Merge() const override { return Named<MergePopup>("MergePopup"); }
    MainPopup* Main() const override { return Named<MainPopup>("MainPopup"); }
    HeroPopup* Heroes() const override { return Named<HeroPopup>("HeroPopup"); }
    HeroWearPopup* Equipment() const override { return Named<HeroWearPopup>("HeroWearPopup"); }
    OfflinePopupMgr* Offline() const override { return Named<OfflinePopupMgr>("OfflinePopupMgr"); }
    DailyPopup* Quests() const override { return Named<DailyPopup>("DailyPopup"); }
    DayQuestPopup* DailyQuests() const override { return Named<DayQuestPopup>("DayQuestPopup"); }
    AchieveMentPopup* Achievements() const override { return Named<AchieveMentPopup>("AchieveMentPopup"); }
    LetterPopup* Mailbox() const override { return Named<LetterPopup>("LetterPopup"); }
    BattlePassPopupMgr* BattlePass() const override { return Named<BattlePassPopupMgr>("BattlePassPopupMgr"); }
    UserManager* TopBar() const override { return Named<UserManager>("UserManager"); }

    int Step() const override { return step; }
    int SubStep() const override { return subStep; }
    void SetSubStep(int value) override { subStep = value; }
    int& SlotIndex() override { return slotIndex; }
    int& SubSlotIndex() override { return subSlotIndex; }
    std::shared_ptr<Item>& RememberedItem() override { return item; }
    TutorialSearch& Search() override { return search; }

    bool Idle() const override { return idle; }
    void Lock() override { ++locks; }
    void Point(int target) override {
        points.push_back(target);
        attached = nullptr;
        if (engine::Selectable* control = TargetControl(target)) control->SetInteractable(true);
    }
    engine::Selectable* TargetControl(int target) const override {
        MainPopup* main = Main();
        UserManager* topBar = TopBar();
        switch (target) {
        case 9:
            return ScreenElements::Toggle(*main, MainPopup::DungeonTab);
        case 10:
            return ScreenElements::Toggle(*main, MainPopup::InventoryTab);
        case 11:
            return ScreenElements::Toggle(*main, MainPopup::HeroTab);
        case 12:
            return ByName("OfflineBtn");
        case 13:
            return ByName("DayQuestBtn");
        case 14:
            return ByName("LetterBtn");
        case 15:
            return ByName("BattlePassBtn");
        case 16:
            return ScreenElements::Button(*topBar, 21);
        default:
            return nullptr;
        }
    }
    void Attach(engine::Selectable* control) override {
        attached = control;
        if (control) control->SetInteractable(true);
    }
    void Start() override {
        ++starts;
        subStepAtStart = subStep;
    }
    void Finish(int tutorial, bool keepHand) override {
        finished.push_back(tutorial);
        handKept = keepHand;
        UserData::Instance().tutorialIsClear[static_cast<std::size_t>(tutorial)] = true;
        subStep = 0;
    }
    void LogMissing(std::string_view what) override {
        if (missingAt.insert({step, subStep}).second) missing.emplace_back(what);
    }

    // The attached control's object; none while nothing is attached.
    engine::GameObject* AttachedObject() const { return attached ? attached->gameObject() : nullptr; }

    static engine::Selectable* ByName(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }

    int step = 18;
    int subStep = 0;
    int subStepAtStart = -1;
    int slotIndex = -1;
    int subSlotIndex = -1;
    std::shared_ptr<Item> item;
    TutorialSearch search;
    bool idle = true;
    int locks = 0;
    int starts = 0;
    std::vector<int> points;
    engine::Selectable* attached = nullptr;
    std::vector<int> finished;
    bool handKept = false;
    std::vector<std::string> missing;
    std::set<std::pair<int, int>> missingAt;
};

inline UserData& Player() {
    return UserData::Instance();
}
inline void Done(int tutorial, bool done = true) {
    Player().tutorialIsClear[static_cast<std::size_t>(tutorial)] = done;
}
// Hero `index`, owned, of a level and tier.
inline std::shared_ptr<Unit> OwnHero(int index, int level = 1, int tier = 0) {
    std::shared_ptr<Unit> hero = Player().heroList[static_cast<std::size_t>(index)];
    hero->isOwn = true;
    hero->level = level;
    hero->tier = tier;
    return hero;
}
// A new owned copy of normal unit `kind`.
inline std::shared_ptr<Item> OwnUnit(int kind, int level = 1, int tier = 0) {
    UserData::ItemList& copies = Player().ownItemList[ItemType::Unit][kind];
    auto unit = std::make_shared<Item>(kind, 500 + kind * 10 + static_cast<int>(copies.size()),
                                       static_cast<int>(copies.size()), level, tier, CommonStatusInfo::NoSlots);
    copies.push_back(unit);
    return unit;
}
// A new owned equipment piece of an index, free or worn by a hero.
inline std::shared_ptr<Item> OwnPiece(int index, int tier = 0, int level = 1, int wearer = -1) {
    UserData::ItemList& list = Player().ownItemList[ItemType::Equipment][index];
    auto piece = std::make_shared<Item>(ItemType::Equipment, index < 3 ? 0 : 1, index,
                                        100 + index * 10 + static_cast<int>(list.size()), static_cast<int>(list.size()),
                                        level, tier, wearer);
    list.push_back(piece);
    return piece;
}
// The hero's weapon and armour indexes from the player table.
inline std::pair<int, int> WearIndexes(int hero) {
    const PlayerData& row = *DataManager::Instance().playerDatas->at(hero);
    return {row.useAbleAttItemIndex, row.useAbleDefItemIndex};
}

// The lobby with the shipped tables, the recording server and the fake frame, and the player
// state a gate or a step needs.
class StepsTest : public ui::test::LobbyTest {
protected:
    StepsTest() {
        data().tutorialIsClear.fill(false);
        for (int done = 0; done <= 5; ++done)
            data().tutorialIsClear[static_cast<std::size_t>(done)] = true;
    }

    // Loads the lobby and answers its start-up; the fake frame's lists are then the lobby's. The
    // lobby's own tutorial frame finds every tutorial done at its start and stays out of the way.
    void OpenSettledLobby() {
        const auto flags = Player().tutorialIsClear;
        Player().tutorialIsClear.fill(true);
        OpenLobby();
        Player().tutorialIsClear = flags;
        Settle();
    }
    // Tutorial `tutorial` at its first step, sub-step 0.
    void Begin(int tutorial) {
        frame.step = TutorialSteps::StepOf(tutorial);
        frame.subStep = 0;
    }
    // The row of a step and sub-step; none when there is no such row.
    static const TutorialSteps::Row* RowAt(int step, int subStep) {
        for (const TutorialSteps::Row& row : TutorialSteps::Rows())
            if (row.step == step && row.subStep == subStep) return &row;
        return nullptr;
    }
    // Whether the start of a tutorial finds something to do (its gate aside).
    bool Finds(int tutorial) {
        Begin(tutorial);
        const TutorialSteps::Row* start = RowAt(frame.step, 0);
        EXPECT_NE(start, nullptr) << tutorial;
        return start && (!start->waits || start->waits(frame));
    }
    // One scheduler pass, then the frame.
    void Pass() {
        TutorialSteps::Progress(frame);
        world.Step();
    }
    // Passes, with the server answering, until the sub-step is `subStep` or a tutorial finished;
    // false when it never got there.
    bool PassUntil(int subStep, int frames = 30) {
        for (int i = 0; i < frames && frame.subStep != subStep && frame.finished.empty(); ++i) {
            Pass();
            net.ReplyAll();
        }
        return frame.subStep == subStep;
    }
    // Starts the tutorial and closes its dialogue.
    void StartAndCloseDialogue(int tutorial) {
        Begin(tutorial);
        Pass();
        ASSERT_EQ(frame.starts, 1) << "tutorial " << tutorial << " did not start";
        TutorialSteps::AfterDialogueOf(frame);
    }
    // A finger's press on the attached control (or an object), answered by the server.
    void PressAttached() {
        ASSERT_NE(frame.AttachedObject(), nullptr) << "nothing attached at sub-step " << frame.subStep;
        PressAt(*frame.AttachedObject());
    }
    void PressTarget(int target) {
        engine::Selectable* control = frame.TargetControl(target);
        ASSERT_NE(control, nullptr) << "target " << target;
        PressAt(*control->gameObject());
    }
    void PressAt(const engine::GameObject& object) {
        finger.Click(engine::test::UiDriver::ScreenPoint(object));
        for (int i = 0; i < 4; ++i) {
            net.ReplyAll();
            world.Step();
        }
    }

    FakeFrame frame;
};

} // namespace tutorial::test
