// The control drill of the first campaign stage in the shipped battle scene, while the battle goes
// on: the drag drill, the scheme choice with the move and dash drills, then the stage's start tip.
#include "battle/BattleRunner.h"

#include "battle/enemy/EnemyManager.h"
#include "battle/loot/RescueManager.h"
#include "battle/result/TipPopup.h"
#include "common/BaseSave.h"
#include "engine/core/Debug.h"
#include "tutorial/CountDownText.h"
#include "tutorial/HelperTutorial.h"
#include "tutorial/TutorialPlayer.h"

#include <gtest/gtest.h>

namespace tutorial_HelperTutorialTest {

namespace {

using battle::test::BattleRunner;
using battle::test::BattleSetup;
using battle::test::PartyMember;
using tutorial::test::TutorialPlayer;
using Chapter = TutorialDrill::TutorialChapterName;

const std::vector<PartyMember> FirstParty{
    {UnitType::Normal, 0, 0, 1}, {UnitType::Normal, 1, 0, 1}, {UnitType::Normal, 2, 0, 1}};

// The drill component of the battle scene, shown or not.
HelperTutorial* Drill() {
    for (HelperTutorial* drill : engine::FindObjectsOfType<HelperTutorial>(true))
        return drill;
    return nullptr;
}

TEST(HelperTutorialTest, TheFirstCampaignStageRunsTheDrillsWhileTheBattleGoesOn) {
    engine::LogCapture log;
    BattleRunner runner{7};
    runner.Begin(BattleSetup{StageType::CampaignStage, 0, 7, FirstParty});
    GameStatic::isAutoMode = false;
    TutorialPlayer player{[&runner](int frames) { runner.Step(frames); }};
    HelperTutorial* drill = Drill();
    ASSERT_NE(drill, nullptr);
    ASSERT_TRUE(player.Until([drill] { return TutorialPlayer::Shown(drill->tutorialPopup); }, 1.0f))
        << "the drag drill starts with the battle";
    EXPECT_EQ(drill->tutorialPopupText->text,
              GlobalData::Instance().GetWord(GlobalData::WORDNAME::TutorialText, "Tutorial_0"));
    for (const engine::Ref<engine::Text>& text : drill->tutorialTexts)
        EXPECT_EQ(text->text.find("Not Key"), std::string::npos) << text->gameObject()->name;

    // A held drag ends the drag drill, and the choice follows at once.
    player.HoldDrag(TutorialPlayer::Centre(*drill->triggerObjects[0]), 1.2f);
    ASSERT_TRUE(player.Until([drill] { return TutorialPlayer::Shown(drill->tutorialControllerChoiceObject); }, 0.1f));
    EXPECT_EQ(drill->tutorialIndex, Chapter::ChoiceInputTypeAndDash);

    // While a popup holds the clock the drill waits; the battle's own spawners stay on throughout.
    MyTime::SetTimeZero();
    drill->ChangeTouchType(static_cast<int>(TouchType::DirectTwo));
    runner.Step(60);
    EXPECT_EQ(drill->isTutoPlaying, TutorialDrill::WaitChoiceStep) << "held while the clock is paused " << MyTime::TimeScale();
    MyTime::SetTimeOne();
    EXPECT_EQ(BaseSave::LoadBinary<int>(InputManager::TouchTypeSave), static_cast<int>(TouchType::DirectTwo));
    ASSERT_TRUE(player.Until([drill] { return drill->isTutoPlaying == TutorialDrill::MoveStep; }, 0.2f))
        << "no two-second wait";
    EXPECT_TRUE(engine::FindObjectOfType<EnemyManager>()->isCreateMonster);
    EXPECT_TRUE(engine::FindObjectOfType<RescueManager>()->isCreateUnit);

    player.HoldDrag(TutorialPlayer::LowerBand(*drill), 1.2f);
    ASSERT_TRUE(player.Until([drill] { return drill->isTutoPlaying == TutorialDrill::DashStep; }, 0.2f));
    EXPECT_GE(InGameData::Instance().boostergauge, InGameData::Instance().maxBoostergauge) << "filled for the dash";
    player.HoldDrag(TutorialPlayer::UpperBand(*drill), 1.2f);
    ASSERT_TRUE(player.Until([drill] { return drill->isClearInputTutorial; }, 0.2f));

    // The start tip of the first stage opens (the tip holds the clock itself), and the drill is gone.
    EXPECT_FALSE(drill->gameObject()->activeSelf());
    EXPECT_EQ(drill->isTutoPlaying, TutorialDrill::DrillsDoneStep);
    const TipPopup* tip = engine::FindObjectOfType<TipPopup>();
    ASSERT_TRUE(player.Until([tip] { return tip->tips[0] && tip->tips[0]->activeInHierarchy(); }, 1.0f));
    EXPECT_TRUE(engine::FindObjectOfType<EnemyManager>()->isCreateMonster) << "no spawner switched";
    EXPECT_EQ(GameStatic::gameClear, GameState::None);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);

    // The next battle's controls start with the chosen scheme.
    engine::SceneManager::LoadScene(InGameSceneName);
    runner.Step(3);
    EXPECT_EQ(engine::FindObjectOfType<InputManager>()->touchType, TouchType::DirectTwo);
}

TEST(HelperTutorialTest, AnyOtherBattleHidesTheDrillAtItsStart) {
    struct Case {
        const char* what;
        StageType kind;
        int stage;
        int choiceStage;
    };
    const Case cases[] = {
        {"a later campaign stage", StageType::CampaignStage, 1, 1},
        // The first campaign stage is still the chosen one, but the battle is a weekly one.
        {"a weekly battle", StageType::Weekly, 0, 0},
        {"an endless battle", StageType::Endless, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleRunner runner{9};
        runner.Begin(BattleSetup{c.kind, c.stage, 9, FirstParty});
        runner.Step(120);
        HelperTutorial* drill = Drill();
        ASSERT_NE(drill, nullptr);
        EXPECT_FALSE(drill->gameObject()->activeSelf());
        EXPECT_EQ(drill->tutorialIndex, Chapter::TouchMove);
        EXPECT_EQ(drill->isTutoPlaying, 0) << "it did nothing";
        EXPECT_FALSE(HelperTutorial::RunsIn(c.kind, c.choiceStage));
    }
    EXPECT_TRUE(HelperTutorial::RunsIn(StageType::CampaignStage, 0));
}

} // namespace

} // namespace tutorial_HelperTutorialTest
