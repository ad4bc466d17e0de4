// Tutorials 2 to 5 and 22 played in the lobby by the controls under the hand.
#include "LobbyTutorialTest.h"

#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "ui/ScreenElements.h"
#include "ui/StageSlot.h"

namespace tutorial::test::tutorial_LobbyTutorialStepsTest {
namespace {

// Adds lookups by object name to the lobby fixture, so that a test can ask at each step which
// controls the tutorial's lock leaves usable.
class LobbyTutorialStepsTest : public LobbyTutorialTest {
protected:
    // The name must be that of an object in the open lobby that carries a Selectable itself, not
    // on a parent or child.
    static engine::Selectable& Control(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<engine::Selectable>();
    }
    // Reads the flag afresh on each call, so the same name can be asked before and after a step.
    static bool Usable(const char* name) { return Control(name).interactable(); }
    // The scroll view sits two parents above the shop's first object, which is the content it
    // moves: the drag test below reads that object's position to see the page scroll.
    engine::ScrollRect& ShopScroll() const {
        return *shop().uiObjs[0]->parent()->parent()->gameObject()->GetComponent<engine::ScrollRect>();
    }
    // The first button of each stage list slot, by stage.
    std::vector<bool> StageButtons() const {
        // The flags are copied, so a list taken before a tutorial can be compared with one taken
        // after it.
        std::vector<bool> usable;
        for (const auto& slot : stages().Scrollslots())
            usable.push_back(slot->GetComponent<StageSlot>()->btns[0]->interactable());
        return usable;
    }
};

TEST_F(LobbyTutorialStepsTest, PartySettingStartsInTheShopAndEndsWithTheUnitInTheFirstPlace) {
    Pending({2});
    OwnHero(0);
    // Open takes a pause of its own and gives it back, so this outer one is still held when it
    // returns. Tutorial 2 therefore cannot start until the shop is open and the matching
    // SetTimeOne below has run.
    MyTime::SetTimeZero();
    Open();
    Tap("StoreTogle");
    // Scrolling is switched off by hand, the state the draw tutorial puts the shop in. Without
    // this the later check that the page scrolls would hold even if tutorial 2 never switched it
    // back on.
    ShopScroll().vertical = false;
    MyTime::SetTimeOne();
    ASSERT_TRUE(UntilDialogue()) << "no idle test: the shop is open";
    EXPECT_FALSE(main().popupActive());
    ASSERT_TRUE(CloseDialogue());
    EXPECT_TRUE(ShopScroll().vertical);
    ASSERT_TRUE(HandShown());
    EXPECT_EQ(tutorial().tutorialObject->transform()->position(), tutorial().Target(3)->position()) << "P3";
    EXPECT_TRUE(Usable("MainTogle"));
    EXPECT_FALSE(Usable("HeroTogle"));

    Tap("MainTogle");
    // The index names the step and the sub-index the part within it. Both are awaited, since the
    // step may move on only some frames after the tap.
    ASSERT_TRUE(Serve([this] { return tutorial().tutorialIndex == 11 && tutorial().tutorialSubIndex == 1; }));
    EXPECT_EQ(tutorial().tutorialObject->transform()->position(), tutorial().Target(4)->GetChild(0)->position());
    EXPECT_TRUE(Usable("ParttySettingBtn"));
    EXPECT_FALSE(Usable("StageBtn"));

    Tap("ParttySettingBtn");
    ASSERT_TRUE(UntilDialogue());
    ASSERT_TRUE(CloseDialogue());
    ASSERT_TRUE(Serve([this] { return tutorial().tutorialSubIndex == 3; }));
    const engine::GameObject& slot = *party().Scrollslots().front();
    EXPECT_EQ(tutorial().tutorialObject->transform()->position(), slot.transform()->position());
    EXPECT_TRUE(party().btns[3]->interactable());
    EXPECT_TRUE(slot.GetComponent<SimpleUI>()->btns[0]->interactable());
    EXPECT_FALSE(Usable("DoneBtn"));

    TapOn(slot);
    ASSERT_TRUE(Serve([this] { return tutorial().tutorialSubIndex == 4; }));
    EXPECT_EQ(tutorial().tutorialObject->transform()->position(), tutorial().Target(5)->position()) << "P5";
    Tap("EnterBtn");
    ASSERT_TRUE(Serve([this] { return tutorial().tutorialIndex == 12; }));
    EXPECT_EQ(tutorial().tutorialObject->transform()->position(), tutorial().Target(6)->position()) << "P6";
    // Nothing may be reported before the unit is placed; the press that follows is what finishes
    // tutorial 2.
    EXPECT_TRUE(Reports().empty());

    Tap("PartySettingSlot1");
    ASSERT_TRUE(DialogueShown());
    // Hero 0 is the one given by OwnHero above, so the first place must now hold that very entry
    // of the hero list.
    EXPECT_EQ(party().SlotUnits()[0], data().heroList[0]);
    EXPECT_EQ(Reports(), (std::vector<int>{2}));
    EXPECT_TRUE(Done(2));
    EXPECT_FALSE(HandShown());
    // The closing dialogue plays with the interface unlocked.
    EXPECT_TRUE(Control("DoneBtn").interactable());
    EXPECT_TRUE(Usable("StoreTogle"));
    ASSERT_TRUE(CloseDialogue());
    // Each pause taken along the way must have been given back, or the lobby would stay frozen
    // after the tutorial.
    EXPECT_EQ(PausesHeld(), 0);
    // The list covers everything sent since Open, so a second report at the dialogue's close would
    // show here as 2, 2.
    EXPECT_EQ(Reports(), (std::vector<int>{2}));
}

// The draw tutorial holds the shop's page still at its draws; skipped there, it lets go, so that
// dragging the shop moves it again.
TEST_F(LobbyTutorialStepsTest, SkippingATutorialThatHoldsTheShopStillLetsTheShopScrollAgain) {
    Pending({1});
    Open();
    ASSERT_TRUE(UntilDialogue());
    ASSERT_TRUE(CloseDialogue());
    Tap("StoreTogle");
    ASSERT_TRUE(UntilDialogue()) << "the draws' dialogue";
    EXPECT_FALSE(ShopScroll().vertical) << "held for the tutorial";
    Tap("TutorialSkipBtn");
    EXPECT_TRUE(Done(1));
    EXPECT_TRUE(ShopScroll().vertical);
    // The dialogue goes on after a skip; once it has closed, the page follows a drag.
    ASSERT_TRUE(CloseDialogue());
    // Read only after the dialogue has closed, so that the difference comes from the drag alone.
    const float before = shop().uiObjs[0]->anchoredPosition().y;
    // The drag is 300 long and the page must move by more than 200: from 0 it has to end above
    // 200, without having to follow the whole way.
    world.Drag("ShopScroll", {0.0f, 300.0f}, 6);
    EXPECT_GT(shop().uiObjs[0]->anchoredPosition().y, before + 200.0f) << "a drag moves the page";
}

// Tutorials 3 and 4 are cleared when their dialogue closes and stay under way, the lobby locked but
// for the battle button, with the hand on it.
TEST_F(LobbyTutorialStepsTest, CampaignStartAndAgainAreClearedAtTheirDialoguesCloseWithOnlyTheBattleButtonUsable) {
    for (const int due : {3, 4}) {
        // Marks every other tutorial done again, so the second round starts with 4 alone pending,
        // whatever the first round left.
        Pending({due});
        Open();
        ASSERT_TRUE(UntilDialogue()) << due;
        ASSERT_TRUE(CloseDialogue()) << due;
        EXPECT_EQ(Reports(), (std::vector<int>{due}));
        EXPECT_TRUE(Done(due));
        EXPECT_TRUE(tutorial().isTutorialPlaying) << due;
        // The list of pending tutorials is already empty while one is still playing: being cleared
        // and being over are separate states here.
        EXPECT_TRUE(tutorial().notCompleteTutorials.empty());
        ASSERT_TRUE(HandShown());
        EXPECT_EQ(tutorial().tutorialObject->transform()->position(), tutorial().Target(7)->GetChild(0)->position());
        EXPECT_TRUE(Usable("BattleBtn"));
        for (const char* locked : {"StageBtn", "StoreTogle", "ParttySettingBtn", "HeroTogle"})
            EXPECT_FALSE(Usable(locked)) << due << " " << locked;
        // Thirty more frames give a repeated report the chance to appear before the list is read
        // again.
        world.Step(30);
        EXPECT_EQ(Reports(), (std::vector<int>{due})) << "reported once";
        EXPECT_TRUE(tutorial().gameObject()->activeSelf()) << "the hand stays on the button";
        net.sent.clear();
    }
}

// The slots above the furthest stage start locked and stay so; the nickname the server refuses
// keeps the step waiting.
TEST_F(LobbyTutorialStepsTest, NameSettingWaitsForANicknameTheServerTakesAndGivesTheStagesTheirButtonsBack) {
    Pending({5});
    // With 2 as the furthest stage, slots 0 to 2 start usable and slot 3 is the first locked one,
    // which the checks below rely on.
    data().userInfo.campaignStage = 2;
    Open();
    const std::vector<bool> before = StageButtons();
    ASSERT_GT(before.size(), 4u);
    ASSERT_TRUE(before[0] && before[2]);
    ASSERT_FALSE(before[3]) << "a stage beyond the campaign";
    ASSERT_TRUE(UntilDialogue());
    ASSERT_TRUE(CloseDialogue());
    ASSERT_TRUE(Serve([this] { return HandShown(); }));
    EXPECT_EQ(tutorial().tutorialObject->transform()->position(), tutorial().Target(8)->position()) << "P8";
    Tap("StageBtn");
    ASSERT_TRUE(stages().popupActive());
    ASSERT_TRUE(UntilDialogue());
    ASSERT_TRUE(CloseDialogue());
    ASSERT_TRUE(Serve([this] { return tutorial().tutorialIndex == 17; }));
    // During the nickname step even the stages that were open before are locked.
    for (bool usable : StageButtons())
        EXPECT_FALSE(usable);
    ASSERT_TRUE(topBar().uiObjs[1]->gameObject()->activeInHierarchy()) << "the nickname entry";
    EXPECT_TRUE(Usable("SetNickNameBtn"));

    // Only the nickname request is refused; the other requests are still answered, so the step is
    // held by this refusal alone.
    net.fails = [](const NetWorkServeDatas& packet) { return packet.netWorkURLType == NetWorkURLType::POST_SetNickName; };
    topBar().inputField->SetText("Hana");
    Tap("SetNickNameBtn");
    world.Step(30);
    EXPECT_EQ(tutorial().tutorialIndex, 17);
    EXPECT_EQ(tutorial().tutorialSubIndex, 0);
    EXPECT_TRUE(Reports().empty());

    net.fails = nullptr;
    // The accepted request writes the name into the player's data, standing in for the server's
    // answer.
    net.replies[NetWorkURLType::POST_SetNickName] = [] { data().userInfo.nickName = "Hana"; };
    Tap("SetNickNameBtn");
    ASSERT_TRUE(Serve([this] { return DialogueShown(); }));
    EXPECT_EQ(Reports(), (std::vector<int>{5}));
    EXPECT_TRUE(Done(5));
    ASSERT_TRUE(CloseDialogue());
    world.Step(3);
    EXPECT_FALSE(tutorial().isTutorialPlaying);
    // Compared slot by slot with the earlier copy: simply enabling every button would fail,
    // because slot 3 was locked before.
    EXPECT_EQ(StageButtons(), before) << "as they were";
    EXPECT_TRUE(Usable("DoneBtn")) << "the stage list's close";
    EXPECT_FALSE(tutorial().gameObject()->activeSelf()) << "nothing more pending";

    // A stage beyond the campaign cannot be chosen.
    const int chosen = data().choiceStage;
    TapOn(*stages().Scrollslots()[3]->GetComponent<StageSlot>()->btns[0]->gameObject());
    EXPECT_EQ(data().choiceStage, chosen);
}

TEST_F(LobbyTutorialStepsTest, FirstCampaignLoseFollowsTheFirstDefeatOnly) {
    data().userInfo.userLevel = 11;
    // Two defeats come first, as the case where nothing may open; the round with one defeat then
    // plays the tutorial through.
    for (const int defeats : {2, 1}) {
        GameStatic::loseGameCount = defeats;
        Pending({22});
        Open();
        if (defeats == 2) {
            // This wait is expected to run out, so it is cut to 120 frames instead of the usual
            // 600.
            EXPECT_FALSE(Serve([this] { return DialogueShown(); }, 120));
            continue;
        }
        ASSERT_TRUE(UntilDialogue());
        EXPECT_TRUE(tutorial().skipBtn->gameObject()->activeInHierarchy()) << "while the tutorial is under way";
        EXPECT_FALSE(tutorial().tutorialBtn->gameObject()->activeInHierarchy());
        ASSERT_TRUE(CloseDialogue());
        EXPECT_EQ(Reports(), (std::vector<int>{22}));
        EXPECT_TRUE(Done(22));
        EXPECT_FALSE(tutorial().skipBtn->gameObject()->activeInHierarchy());
    }
    // The count is static and outlives the fixture, so it is put back for the tests that run
    // afterwards.
    GameStatic::loseGameCount = 0;
}

} // namespace
} // namespace tutorial::test::tutorial_LobbyTutorialStepsTest
