// The tutorial scene of the shipped game played by scripted input: a held drag, the dialogues
// pressed through, rescues under auto play, the two-hand scheme chosen and its move and dash drills,
// the obstacle run, the boss fight and the closing light, and then the tutorial reported done and
// the lobby opened, with no result popup on the way.
#include "battle/BattleRunner.h"

#include "battle/InputManager.h"
#include "battle/InputTouch.h"
#include "common/BaseSave.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "scenes/TutorialScene.h"
#include "support/UiDriver.h"
#include "tutorial/CountDownText.h"
#include "tutorial/TutorialStage.h"
#include "ui/SceneSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using battle::test::BattleRunner;
using battle::test::BattleSetup;
using Chapter = TutorialStage::TutorialChapterName;
using engine::Vector2;

class TutorialSceneTest : public ::testing::Test {
protected:
    TutorialSceneTest() {
        runner.Begin(BattleSetup{StageType::Tutorial, 0, 31, {}, 900.0f, TutorialSceneName});
        stage = engine::FindObjectOfType<TutorialStage>();
    }

    // Steps until `done` holds; false after `seconds` of frames.
    template <class Done> bool Until(Done done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && !done(); ++frame)
            runner.Step();
        return done();
    }
    static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

    // Presses the dialogue's "next" button until the dialogue is over.
    void PressThroughDialogue() {
        ASSERT_TRUE(Until([this] { return Shown(stage->eventBtn->gameObject()); }, 10.0f)) << "a dialogue starts";
        for (int press = 0; press < 40 && Shown(stage->eventBtn->gameObject()); ++press) {
            finger.Click("EventBtn");
            runner.Step(10);
        }
        EXPECT_FALSE(Shown(stage->eventBtn->gameObject())) << "the dialogue ends";
        EXPECT_EQ(MyTime::TimeScale(), 1.0f) << "the battle goes on after it";
    }

    // One finger held down at `at` for `seconds`, moving a little every frame, then lifted.
    void HoldDrag(Vector2 at, float seconds) {
        finger.TouchDown(0, at);
        runner.Step();
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            finger.TouchMove(0, at + Vector2{frame % 2 == 0 ? 24.0f : -24.0f, 0.0f});
            runner.Step();
        }
        finger.TouchUp(0);
        runner.Step();
    }

    static Vector2 Centre(const engine::RectTransform& area) {
        return engine::test::UiDriver::ScreenPoint(*area.gameObject());
    }

    BattleRunner runner{31};
    TutorialStage* stage = nullptr;
    engine::test::UiDriver finger{[this](int frames) { runner.Step(frames); }};
};

TEST_F(TutorialSceneTest, ScriptedInputLeadsThroughEveryChapterIntoTheLobby) {
    engine::LogCapture log;
    ASSERT_NE(stage, nullptr);

    // The drag drill: a drag shorter than a second does not count, a held one does.
    ASSERT_TRUE(Until([this] { return Shown(stage->tutorialPopup.get()); }, 5.0f));
    EXPECT_EQ(UnitManager::Instance().players.size(), 2u) << "the tutorial squad";
    const Vector2 lower = Centre(*stage->triggerObjects[0]);
    HoldDrag(lower, 0.5f);
    runner.Step(30);
    EXPECT_EQ(stage->tutorialIndex, Chapter::TouchMove) << "half a second is not enough";
    HoldDrag(lower, 1.3f);
    ASSERT_TRUE(Until([this] { return stage->tutorialIndex == Chapter::RescuePlayer; }, 2.0f));
    for (const engine::Ref<Player>& unit : UnitManager::Instance().players)
        EXPECT_FALSE(unit->onceAttack) << "the squad fires from now on";

    // The rescue chapter: its dialogue, then caged units until the squad is three... or more.
    PressThroughDialogue();
    ASSERT_TRUE(Until([this] { return stage->tutorialIndex == Chapter::ChoiceInputTypeAndDash; }, 90.0f))
        << "auto play rescues the caged units; squad " << UnitManager::Instance().players.size();

    // The control choice: its dialogue, then the two-hand scheme, saved.
    PressThroughDialogue();
    ASSERT_TRUE(Until([this] { return Shown(stage->tutorialControllerChoiceObject.get()); }, 5.0f));
    finger.Click("ChoiceBtn");
    runner.Step();
    EXPECT_EQ(stage->inputManager->touchType, TouchType::DirectTwo);
    EXPECT_EQ(BaseSave::LoadBinary<int>(InputManager::TouchTypeSave), static_cast<int>(TouchType::DirectTwo));

    // The move drill in the lower band, the dash drill in the upper one, each held once the drill
    // has waited its two seconds.
    const auto drillReady = [this](int step) {
        return Until([this, step] { return stage->isTutoPlaying == step && stage->waitDelay > 2.1f; }, 8.0f);
    };
    ASSERT_TRUE(drillReady(4));
    const float boundary = stage->inputManager->GetInputTouch()->BoosterLimitYpos();
    HoldDrag({540.0f, std::min(boundary - 100.0f, Centre(*stage->triggerObjects[0]).y)}, 1.1f);
    ASSERT_TRUE(drillReady(6)) << "the move drill ends";
    HoldDrag({540.0f, std::max(boundary + 100.0f, Centre(*stage->triggerObjects[1]).y)}, 1.1f);
    ASSERT_TRUE(Until([this] { return stage->isTutoPlaying == 7; }, 5.0f)) << "the dash drill ends";
    EXPECT_TRUE(Shown(stage->traps[3].get())) << "the obstacle comes down the field";

    // The obstacle run, then the boss fight with its dialogue; a wipe is retried.
    ASSERT_TRUE(Until([this] { return stage->tutorialIndex == Chapter::KillBoss; }, 30.0f));
    PressThroughDialogue();
    const bool beaten = Until(
        [this] {
            if (Shown(stage->reStartPopup.get())) finger.Click("ReStartBtn");
            return stage->tutorialIndex == Chapter::Clear;
        },
        300.0f);
    ASSERT_TRUE(beaten) << "the squad beats the boss";

    // The closing light, then the tutorial reported done and the lobby, with no result popup.
    PressThroughDialogue();
    ASSERT_TRUE(Until(
        [] {
            return !SceneSystem::Instance().isChanging() &&
                   engine::SceneManager::GetActiveScene().name() == std::string("MainScene");
        },
        30.0f));
    const std::vector<NetWorkURLType> sent = runner.Network().Endpoints();
    const auto at = [&sent](NetWorkURLType type) { return std::find(sent.begin(), sent.end(), type) - sent.begin(); };
    ASSERT_LT(at(NetWorkURLType::POST_UnitExpAndTickets), static_cast<long>(sent.size()));
    EXPECT_LT(at(NetWorkURLType::POST_UnitExpAndTickets), at(NetWorkURLType::POST_TutorialWrite));
    EXPECT_EQ(GameStatic::gameClear, GameState::None) << "the stage flow never ended the tutorial";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

} // namespace
