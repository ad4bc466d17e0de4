// The chapters of the scripted first battle one at a time, in the shipped tutorial scene with the
// real battle managers: the test starts a chapter itself, fills or empties the squad list, sets the
// boss's health, and records the rescues (each call sets the rescue timer to 20 s) and the spawns.
#include "battle/BattleRunner.h"

#include "battle/field/CameraSetting.h"
#include "battle/flow/StageManager.h"
#include "battle/hud/InGameUI.h"
#include "battle/loot/RescueManager.h"
#include "battle/squad/PlayerManager.h"
#include "common/BaseSave.h"
#include "engine/core/Debug.h"
#include "scenes/TutorialScene.h"
#include "tutorial/CountDownText.h"
#include "tutorial/TutorialPlayer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tutorial_TutorialChapterTest {

namespace {

using battle::test::BattleRunner;
using battle::test::BattleSetup;
using tutorial::test::TutorialPlayer;
using Chapter = TutorialStage::TutorialChapterName;
using engine::Vector2;
using engine::Vector3;

// Fixture that runs one battle in the tutorial scene and works on the live TutorialStage. Time
// moves through Step, which both the tests and the TutorialPlayer use, so the frame counter and
// the list of rescue calls cover waits and holds as well as plain steps. Tests move the script by
// writing its chapter and step fields, then read back what the stage shows.
class TutorialChapterTest : public ::testing::Test {
protected:
    TutorialChapterTest() {
        runner.Begin(BattleSetup{StageType::Tutorial, 0, 5, {}, 900.0f, TutorialSceneName});
        // The squad moves only by the test's touches.
        GameStatic::isAutoMode = false;
        // Begin has to come first, because these lookups need the loaded scene. The raw pointers
        // are kept for the whole test and are not looked up again.
        stage = engine::FindObjectOfType<TutorialStage>();
        rescue = engine::FindObjectOfType<RescueManager>();
    }

    // Steps one frame; a rescue call of the frame is counted.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runner.Step();
            ++frame;
            // The exact float comparison works because a call assigns this very constant to the
            // timer. Zeroing it afterwards marks the call as taken; left in place, the same value
            // could be counted again on the next frame.
            if (rescue->createTime == RescueManager::TutorialInterval) {
                rescueFrames.push_back(frame);
                rescue->createTime = 0.0f;
            }
        }
    }
    // The chapter from its first step, before the drag drill has begun.
    void StartChapter(Chapter chapter, int step = 0) {
        // Sets the chapter and step and nothing else. waitDelay, popups and obstacles stay as the
        // previous chapter left them, so a test that jumps into the middle of a chapter must set
        // up what the skipped steps would have shown.
        stage->tutorialIndex = chapter;
        stage->isTutoPlaying = step;
    }
    bool HoldShown() const { return TutorialPlayer::Shown(stage->countDown); }
    // Returns the live list itself, not a copy, so adding or removing an entry here changes the
    // squad the battle sees.
    static std::vector<engine::Ref<Player>>& Squad() { return UnitManager::Instance().players; }
    // The squad wiped out, as the last unit falls.
    static void Wipe() {
        engine::FindObjectOfType<PlayerManager>()->isResurrectionInvincibility = false;
        // Loops over a copy, since a dying unit may leave the squad list while the loop is still
        // running.
        for (const engine::Ref<Player>& unit : std::vector(Squad())) {
            // No free revival on the way.
            unit->resurrection = false;
            unit->SetDie(false);
        }
    }
    // Counts the enemies of each kind that join the live list (a pooled body may come back).
    struct Spawns {
        // Keyed by the enemy's GetIndex value. The first Record also counts the enemies that are
        // already there, because live starts empty.
        std::map<int, int> count;
        std::set<const Enemy*> live;
        // Compares the list with that of the previous call. A body present, absent and present
        // again over three calls counts twice, but one that leaves and returns between two calls
        // is missed, so waves are recorded after every single frame.
        void Record() {
            std::set<const Enemy*> now;
            for (const engine::Ref<Enemy>& enemy : UnitManager::Instance().enemys) {
                if (!enemy) continue;
                now.insert(enemy.get());
                if (!live.contains(enemy.get())) ++count[enemy->GetIndex()];
            }
            live = std::move(now);
        }
    };
    // Gives the state name on animator layer 0, or "hidden" when the hint object is not shown, so
    // one string comparison checks both visibility and animation. The hint must be a valid index
    // into tutorialGuideObjects.
    std::string State(int hint) const {
        const engine::Animator* animator = stage->tutorialGuideObjects[static_cast<std::size_t>(hint)].get();
        return TutorialPlayer::Shown(animator->gameObject())
                   ? std::string(animator->GetCurrentAnimatorStateInfo(0).name)
                   : "hidden";
    }

    BattleRunner runner{5};
    TutorialStage* stage = nullptr;
    RescueManager* rescue = nullptr;
    // Advanced in Step alone. The tests take 60 frames as one second, so the difference of two
    // readings is a duration: 120 frames are 2 s.
    int frame = 0;
    std::vector<int> rescueFrames;
    // The player gets the fixture's Step rather than the runner's, so rescue calls made during its
    // waits and drags are recorded too.
    TutorialPlayer player{[this](int frames) { Step(frames); }};
};

// Covers the first chapter: what shows the hold timer, what resets it, and what the finished drill
// leaves behind for the next chapter.
TEST_F(TutorialChapterTest, OnlyAOneSecondDragWithoutLiftingEndsTheDragDrill) {
    ASSERT_TRUE(player.Until([this] { return TutorialPlayer::Shown(stage->tutorialPopup); }, 5.0f));
    EXPECT_EQ(stage->tutorialPopupText->text,
              GlobalData::Instance().GetWord(GlobalData::WORDNAME::TutorialText, "Tutorial_0"));
    EXPECT_FALSE(HoldShown());
    const Vector2 lower = TutorialPlayer::Centre(*stage->triggerObjects[0]);

    player.finger.TouchDown(0, lower);
    Step();
    player.finger.TouchMove(0, lower + Vector2{30.0f, 0.0f});
    Step();
    ASSERT_TRUE(HoldShown()) << "a drag shows the hold timer";
    // The timer runs from 2 at speed 2, which makes the hold one second long. A single frame takes
    // off 2/60, about 0.033, so a freshly started count lies between 1.9 and 2.
    EXPECT_EQ(stage->countDown->speed, 2.0f);
    EXPECT_GT(stage->countDown->count, 1.9f);
    EXPECT_LE(stage->countDown->count, 2.0f);
    player.finger.TouchUp(0);
    Step();
    EXPECT_FALSE(HoldShown()) << "lifting hides it";

    // Two drags of 0.6 s add up to more than a second, but each starts the hold again.
    player.HoldDrag(lower, 0.6f);
    player.HoldDrag(lower, 0.6f);
    // Half a second more with no finger down shows that the chapter does not advance late.
    Step(30);
    EXPECT_EQ(stage->tutorialIndex, Chapter::TouchMove);

    player.HoldDrag(lower, 1.1f);
    ASSERT_EQ(stage->tutorialIndex, Chapter::RescuePlayer);
    for (const engine::Ref<Player>& unit : Squad())
        EXPECT_FALSE(unit->onceAttack) << "the squad fires from now on";
    EXPECT_FALSE(TutorialPlayer::Shown(stage->triggerObjects[0]));
    EXPECT_FALSE(TutorialPlayer::Shown(stage->tutorialPopup));

    // The next chapter's first step waits two seconds from the end of the drill.
    EXPECT_LT(stage->waitDelay, 0.5f);
    ASSERT_TRUE(player.Until([this] { return TutorialPlayer::Shown(stage->eventBtn); }, 4.0f));
    // waitDelay adds up frame times, so it passes 2 by a fraction of a frame. The upper bound of
    // 2.04 leaves room for about two frames of 1/60 s.
    EXPECT_GT(stage->waitDelay, 2.0f);
    EXPECT_LT(stage->waitDelay, 2.04f);
}

// Covers the clock: steps need a time scale of exactly 1, and a dialogue stops time, turns off the
// dash and makes the squad invincible until its last press.
TEST_F(TutorialChapterTest, ADialogueHoldsTheClockOnceAndNoStepRunsOffFullSpeed) {
    // No step while the clock is not exactly 1.
    MyTime::SetGameSpeed(0.5f);
    Step(200);
    EXPECT_FALSE(TutorialPlayer::Shown(stage->tutorialPopup));
    MyTime::SetGameSpeed(1.0f);

    StartChapter(Chapter::RescuePlayer);
    ASSERT_TRUE(player.Until([this] { return TutorialPlayer::Shown(stage->eventBtn); }, 4.0f));
    EXPECT_EQ(MyTime::TimeScale(), 0.0f);
    EXPECT_FALSE(InGameData::Instance().isDash);
    for (const engine::Ref<Player>& unit : Squad())
        EXPECT_TRUE(unit->specialInvincible);
    EXPECT_EQ(stage->isTutoPlaying, 1) << "the steps wait for the dialogue";
    Step(120);
    EXPECT_EQ(stage->isTutoPlaying, 1);

    ASSERT_TRUE(player.PressThroughDialogue(*stage));
    EXPECT_EQ(MyTime::TimeScale(), 1.0f);
    EXPECT_TRUE(InGameData::Instance().isDash);
    for (const engine::Ref<Player>& unit : Squad())
        EXPECT_FALSE(unit->specialInvincible);
    // The dialogue's pause is released: one more pause and its release run the clock again.
    MyTime::SetTimeZero();
    // A hold left over from the dialogue would make the count go to 2 and back to 1, and the clock
    // would stay stopped.
    MyTime::SetTimeOne();
    EXPECT_EQ(MyTime::TimeScale(), 1.0f) << "the pause count is back to 0";
}

TEST_F(TutorialChapterTest, TheRescueChapterCallsAtOnceThenEveryTwoSecondsUntilTheSquadIsThree) {
    StartChapter(Chapter::RescuePlayer);
    ASSERT_TRUE(player.PressThroughDialogue(*stage));
    ASSERT_TRUE(player.Until([this] { return stage->isTutoPlaying == 2; }, 1.0f));
    const int begun = frame;
    // 250 frames are enough for three calls: about frames 1, 122 and 243 after the chapter's
    // rescue step begins.
    Step(4 * 60 + 10);
    ASSERT_GE(rescueFrames.size(), 3u);
    EXPECT_LE(rescueFrames[0] - begun, 1) << "the first caged unit at once";
    for (std::size_t i = 1; i < rescueFrames.size(); ++i)
        EXPECT_NEAR(rescueFrames[i] - rescueFrames[i - 1], 121, 1) << "call " << i;
    // The calls alone do not end the chapter; the squad still has two units.
    EXPECT_EQ(stage->tutorialIndex, Chapter::RescuePlayer);

    // A third unit ends the chapter at once.
    ASSERT_EQ(Squad().size(), 2u);
    const engine::Ref<Player> extra = Squad().back();
    // A second reference to the same unit brings the list to three without creating a player. It
    // is taken out right after the one step that needs it, so the duplicate does not stay in the
    // squad.
    Squad().push_back(extra);
    Step();
    Squad().pop_back();
    EXPECT_EQ(stage->tutorialIndex, Chapter::ChoiceInputTypeAndDash);
    EXPECT_FALSE(rescue->isCreateUnit) << "the regular rescues stay off";
}

TEST_F(TutorialChapterTest, TheBossFightSpawnsItsWavesAndRescuesUntilTheBossFalls) {
    StartChapter(Chapter::KillBoss);
    ASSERT_TRUE(player.Until([this] { return TutorialPlayer::Shown(stage->eventBtn); }, 4.0f));
    EXPECT_TRUE(InGameData::Instance().isSkille);
    const InGameUI* hud = engine::FindObjectOfType<InGameUI>();
    EXPECT_TRUE(TutorialPlayer::Shown(hud->uiObjs[0])) << "the boss health bar";
    const StageManager* flow = engine::FindObjectOfType<StageManager>();
    ASSERT_TRUE(flow->bossUnit);
    EXPECT_EQ(flow->bossUnit->GetIndex(), 31);
    EXPECT_EQ(flow->bossUnit->transform()->position(), (Vector3{0.0f, 10.0f, 0.0f}));
    EXPECT_TRUE(InGameData::Instance().isCreateBoss);

    Spawns spawns;
    // Taken before the fight so that the enemies already present are known. The boss has index 31
    // and does not disturb the counts for 0 and 1.
    spawns.Record();
    ASSERT_TRUE(player.PressThroughDialogue(*stage));
    const int fought = frame;
    // Seven seconds take in the waves at 0, 3 and 6 s and stop short of a fourth at 9 s, hence
    // exactly three of each kind.
    for (int i = 0; i < 7 * 60; ++i) {
        Step();
        spawns.Record();
    }
    // At once, after 3 s and after 6 s of game time.
    EXPECT_EQ(spawns.count[0], 3);
    EXPECT_EQ(spawns.count[1], 3);
    // Drops calls from before the fight, so the spacing check below does not measure a gap that
    // spans the dialogue.
    std::erase_if(rescueFrames, [fought](int at) { return at < fought; });
    EXPECT_GE(rescueFrames.size(), 3u) << "a caged unit every 2 s";
    for (std::size_t i = 1; i < rescueFrames.size(); ++i)
        EXPECT_NEAR(rescueFrames[i] - rescueFrames[i - 1], 121, 1);

    // Emptying the health bar stands for the boss's defeat, so no damage has to be dealt.
    flow->bossUnit->myHpBar->SetFillAmount(0.0f);
    Step();
    EXPECT_EQ(stage->tutorialIndex, Chapter::Clear);

    // The closing light grows for at most one second, then the tutorial is done.
    ASSERT_TRUE(player.PressThroughDialogue(*stage));
    ASSERT_TRUE(TutorialPlayer::Shown(stage->fadeLightImage));
    const int lit = frame;
    ASSERT_TRUE(player.Until([this] { return stage->isTutoPlaying >= 2; }, 2.0f));
    // One second is 60 frames, with one more allowed for the frame in which the step changes.
    EXPECT_LE(frame - lit, 61);
    Step(2);
    EXPECT_EQ(stage->isTutoPlaying, 3);
}

// Plays the scheme choice, the move drill, the dash drill and the falling obstacle once for each
// control scheme. Both passes share one scene, so the second also shows that the chapter can be
// set up again after the first.
TEST_F(TutorialChapterTest, EachSchemeHasItsHintsAndTheBandsSplitAtTheStartLine) {
    struct Case {
        const char* button;
        TouchType scheme;
        const char* moveHint;
        const char* dashArea;
        const char* dashButton;
        // Index into popupObjects of the highlight that must be visible in the dash drill: 1 is
        // the upper band, 2 a highlight of the same size.
        int dashHighlight;
        bool cutLineInMoveDrill;
    };
    const Case cases[] = {
        {"Scheme2/ChoiceBtn", TouchType::DirectTwo, "controls_twohands_popup", "area_twohands_move",
         "area_twohands_dashBtn", 1, false},
        {"Scheme1/ChoiceBtn", TouchType::DirectOne, "controls_onehand_popup", "area_onehand_dash", "hidden", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Step 1 goes straight to the scheme choice without the chapter's first step.
        StartChapter(Chapter::ChoiceInputTypeAndDash, 1);
        ASSERT_TRUE(
            player.Until([this] { return TutorialPlayer::Shown(stage->tutorialControllerChoiceObject); }, 4.0f));
        // The squad's start line at 480 on the 1920-pixel screen.
        engine::FindObjectOfType<CameraSetting>()->unitStartWorldScreenPositions.y = 480.0f;
        const engine::GameObject* button =
            stage->tutorialControllerChoiceObject->transform()->Find(c.button)->gameObject();
        player.finger.Click(engine::test::UiDriver::ScreenPoint(*button));
        Step();
        EXPECT_EQ(stage->inputManager->touchType, c.scheme);
        // The choice is also written to the save as an int, so it is checked there as well as in
        // the running input manager.
        EXPECT_EQ(BaseSave::LoadBinary<int>(InputManager::TouchTypeSave), static_cast<int>(c.scheme));
        ASSERT_TRUE(player.Until([this] { return stage->isTutoPlaying == TutorialDrill::MoveStep; }, 4.0f));

        const engine::RectTransform& lower = *stage->popupObjects[0];
        const engine::RectTransform& upper = *stage->popupObjects[1];
        // Positions are measured from the screen centre, with the bottom edge at -960. The lower
        // band is 480 high, so its centre is -960 + 240 = -720. The upper band takes the other
        // 1440, centred at -480 + 720 = 240. The two meet at -480 without gap or overlap.
        EXPECT_EQ(lower.sizeDelta(), (Vector2{1080.0f, 480.0f}));
        EXPECT_EQ(lower.anchoredPosition(), (Vector2{0.0f, -720.0f}));
        EXPECT_EQ(upper.sizeDelta(), (Vector2{1080.0f, 1440.0f}));
        EXPECT_EQ(upper.anchoredPosition(), (Vector2{0.0f, 240.0f}));
        EXPECT_EQ(stage->popupObjects[2]->sizeDelta(), upper.sizeDelta());
        EXPECT_EQ(stage->triggerObjects[0]->anchoredPosition(), lower.anchoredPosition());
        EXPECT_EQ(stage->triggerObjects[1]->sizeDelta(), upper.sizeDelta());
        EXPECT_EQ(State(0), c.moveHint);
        // Both schemes share this area hint during the move drill; they differ in the dash drill
        // below.
        EXPECT_EQ(State(1), "area_twohands_move");
        EXPECT_TRUE(TutorialPlayer::Shown(lower.gameObject()));
        EXPECT_EQ(TutorialPlayer::Shown(stage->inputManager->GetInputTouch()->dashCutlineObj), c.cutLineInMoveDrill);

        // The move drill: a drag in the upper band does not count.
        ASSERT_TRUE(player.Until([this] { return stage->waitDelay > 2.1f; }, 4.0f));
        player.finger.TouchDown(0, TutorialPlayer::UpperBand(*stage));
        Step(2);
        EXPECT_FALSE(HoldShown()) << "above the boundary";
        player.finger.TouchUp(0);
        Step();
        player.HoldDrag(TutorialPlayer::LowerBand(*stage), 1.2f);
        ASSERT_TRUE(player.Until([this] { return stage->isTutoPlaying == TutorialDrill::DashStep; }, 4.0f));
        EXPECT_EQ(State(1), c.dashArea);
        EXPECT_EQ(State(2), c.dashButton);
        EXPECT_TRUE(TutorialPlayer::Shown(stage->popupObjects[static_cast<std::size_t>(c.dashHighlight)]));
        EXPECT_GE(InGameData::Instance().boostergauge, InGameData::Instance().maxBoostergauge) << "a full gauge";
        EXPECT_TRUE(TutorialPlayer::Shown(stage->dashGauge));

        // The dash drill: with two fingers, one in the upper band is enough.
        ASSERT_TRUE(player.Until([this] { return stage->waitDelay > 2.1f; }, 4.0f));
        const Vector2 lowerPoint = TutorialPlayer::LowerBand(*stage), upperPoint = TutorialPlayer::UpperBand(*stage);
        player.finger.TouchDown(0, lowerPoint);
        // The second finger is moved sideways only, so both stay in the lower band and the band is
        // the one thing that keeps the hold from starting.
        player.finger.TouchDown(1, lowerPoint + Vector2{200.0f, 0.0f});
        Step(2);
        EXPECT_FALSE(HoldShown()) << "both fingers below the boundary";
        player.finger.TouchUp(0);
        player.finger.TouchUp(1);
        Step();
        // Holds one finger in each band. The condition refers to the step that ends the drill, and
        // the obstacle's height is read straight afterwards with 0.5 allowed for movement.
        player.HoldDrag(lowerPoint, 1.2f, &upperPoint,
                        [this] { return stage->isTutoPlaying == TutorialDrill::DrillsDoneStep; });
        ASSERT_EQ(stage->isTutoPlaying, TutorialDrill::DrillsDoneStep);
        EXPECT_TRUE(TutorialPlayer::Shown(stage->traps[3]));
        EXPECT_NEAR(stage->traps[3]->transform()->position().y, 10.0f, 0.5f) << "the obstacle starts at 10";
        for (int hint = 0; hint < 3; ++hint)
            EXPECT_EQ(State(hint), "hidden");
        EXPECT_TRUE(TutorialPlayer::Shown(stage->Tips[4]));

        // Below -12 the boss chapter begins.
        stage->traps[3]->transform()->SetPosition({0.0f, -11.9f, 0.0f});
        // From -11.9 one frame of falling must not pass -12, so this checks the near side of the
        // limit; -12.5 checks the far side.
        Step();
        EXPECT_EQ(stage->tutorialIndex, Chapter::ChoiceInputTypeAndDash);
        stage->traps[3]->transform()->SetPosition({0.0f, -12.5f, 0.0f});
        Step();
        // No further frame runs before the next pass calls StartChapter, so the boss chapter does
        // not get going in between.
        EXPECT_EQ(stage->tutorialIndex, Chapter::KillBoss);
        EXPECT_FALSE(TutorialPlayer::Shown(stage->traps[3]));
        EXPECT_FALSE(TutorialPlayer::Shown(stage->Tips[4]));
    }
}

// Wipes the squad in two chapters and follows the restart from the panel through the fade to the
// revival.
TEST_F(TutorialChapterTest, ARetryAfterAWipeFadesRevivesAndReplaysTheChapter) {
    struct Case {
        Chapter chapter;
        int step;
        int stepAfter;
    };
    // The boss chapter goes back to step 0 and repeats its dialogue, while the obstacle part
    // resumes at step 7, so the finished drills are not played again.
    const Case cases[] = {{Chapter::KillBoss, 0, 0}, {Chapter::ChoiceInputTypeAndDash, 7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.chapter));
        StartChapter(c.chapter, c.step);
        if (c.chapter == Chapter::KillBoss) {
            ASSERT_TRUE(player.PressThroughDialogue(*stage));
            Step(4 * 60);
            // Four seconds cover the waves at 0 and 3 s, so there is more than the boss for the
            // restart to clear away.
            ASSERT_GT(BattleRunner::LiveEnemies(), 2);
        } else {
            // Starting at step 7 skips the end of the dash drill, which normally shows the
            // obstacle, so it is placed and switched on by hand.
            stage->traps[3]->transform()->SetPosition({0.0f, 10.0f, 0.0f});
            stage->traps[3]->SetActive(true);
            Step(30);
        }
        Wipe();
        Step();
        ASSERT_TRUE(TutorialPlayer::Shown(stage->reStartPopup));
        EXPECT_FALSE(stage->isTutorial);
        EXPECT_EQ(MyTime::TimeScale(), 0.0f);
        Step(60);
        // The counter is expected to read 2 in both cases while the panel is up, whatever step the
        // chapter began on. The button press then sets it to stepAfter.
        EXPECT_EQ(stage->isTutoPlaying, 2) << "behind the panel nothing moves on";

        player.finger.Click("ReStartBtn");
        EXPECT_FALSE(TutorialPlayer::Shown(stage->reStartPopup));
        EXPECT_EQ(stage->isTutoPlaying, c.stepAfter);
        if (c.chapter == Chapter::KillBoss) {
            EXPECT_EQ(BattleRunner::LiveEnemies(), 0) << "every live enemy killed";
            EXPECT_FALSE(InGameData::Instance().isCreateBoss);
        } else {
            EXPECT_NEAR(stage->traps[3]->transform()->position().y, 20.0f, 0.5f) << "the obstacle again from 20";
        }
        // 2 s to black, 1 s held, 2 s back, then the squad revived; no second restart meanwhile.
        int black = -1, clearAgain = -1;
        const int pressed = frame;
        // Ends when the squad is back, or after 420 frames. The fade should be over at about 300,
        // so a missing revival ends the loop and fails the check below instead of hanging.
        while (frame - pressed < 7 * 60 && Squad().empty()) {
            Step();
            const float alpha = stage->fadeImage->color.a;
            if (black < 0 && alpha >= 1.0f) black = frame - pressed;
            // Counts only after black was reached; otherwise the still transparent picture at the
            // start would pass for the end of the fade.
            if (black >= 0 && clearAgain < 0 && alpha <= 0.0f) clearAgain = frame - pressed;
            EXPECT_FALSE(TutorialPlayer::Shown(stage->reStartPopup));
            if (c.chapter == Chapter::KillBoss) {
                EXPECT_EQ(BattleRunner::LiveEnemies(), 0) << "the waves stopped";
            }
        }
        EXPECT_NEAR(black, 120, 3);
        // 2 s to black, 1 s held and 2 s back make 5 s, or 300 frames.
        EXPECT_NEAR(clearAgain, 300, 4);
        EXPECT_FALSE(Squad().empty()) << "revived";
        EXPECT_FALSE(TutorialPlayer::Shown(stage->fadeImage));
        EXPECT_FALSE(stage->isagain);
        EXPECT_EQ(MyTime::TimeScale(), 1.0f);
        if (c.chapter == Chapter::KillBoss) {
            ASSERT_TRUE(player.Until([this] { return TutorialPlayer::Shown(stage->eventBtn); }, 4.0f))
                << "the boss chapter from its dialogue";
            ASSERT_TRUE(player.PressThroughDialogue(*stage));
            // The flag was cleared by the restart, so finding it set shows that the boss was
            // created anew.
            EXPECT_TRUE(InGameData::Instance().isCreateBoss);
            // The next case starts without the boss's waves.
            engine::FindObjectOfType<EnemyManager>()->StopAllCoroutines();
        }
    }
}

} // namespace

} // namespace tutorial_TutorialChapterTest
