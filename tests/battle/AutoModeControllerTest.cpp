/*
 * Checks what auto play decides, first one frame at a time and then over whole seeded stages. The
 * single-decision tests start a stage with BeginAuto, put enemies, shots or cages around the
 * steering point at (0, -3) and read the sign of its next sideways move from Step. Other tests
 * follow the dash flags, the speed button and the auto switch. AutoPlayRunTest builds on the same
 * fixture but prepares its own party and steps until the result opens, so that two runs from one
 * seed can be compared.
 */
#include "SquadTest.h"

#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"

namespace battle_AutoModeControllerTest {

namespace {

using battle::test::FieldEnemies;
using battle::test::SquadTest;
using engine::Vector3;

class AutoModeControllerTest : public SquadTest {
protected:
    void BeginAuto() {
        Hero(3, 1);
        Begin(StageType::CampaignStage);
        // Set after Begin, so the stage starts with auto play off and its toggle comes up off,
        // which the switch test relies on. Run sets the flag before Begin instead.
        GameStatic::isAutoMode = true;
        steering()->SetPosition({0.0f, -3.0f, 0.0f});
    }
    engine::Transform* steering() const { return autoMode->playerTransform.get(); }
    // Which way auto play steps in one frame: -1, 0 or 1.
    int Step() {
        const float from = steering()->position().x;
        world.Step();
        const float moved = steering()->position().x - from;
        // Moves under 1e-4 count as standing still, so float rounding is not read as a step; a
        // step at the side speed is 7/60, about 0.117.
        return moved > 1e-4f ? 1 : moved < -1e-4f ? -1 : 0;
    }
    static Enemy* Place(int kind, Vector3 at, MoveType move = MoveType::None) {
        Enemy* enemy = FieldEnemies::Place(kind, at);
        enemy->enemyData.moveType = move;
        return enemy;
    }
    engine::Transform* Cage(Vector3 at) {
        engine::GameObject* cage = engine::GameObject::Create("Cage");
        cage->transform()->SetPosition(at);
        // The cage is a bare object listed in rescue->units; the returned transform lets a test
        // move it between steps.
        rescue->units.emplace_back(cage->transform());
        return cage->transform();
    }
};

TEST_F(AutoModeControllerTest, TheSteeringObjectMovesCentrePointZeroAndTheTouchTarget) {
    BeginAuto();
    EXPECT_EQ(steering(), touch->transform());
    Place(0, {3.0f, 6.0f, 0.0f});
    EXPECT_EQ(Step(), 1);
    EXPECT_NEAR(steering()->position().x, 7.0f / 60.0f, 1e-4f) << "at the side speed";
    EXPECT_EQ(input->centerLine[0].x, steering()->position().x);
    EXPECT_EQ(touch->currentPosition, input->centerLine[0]);
}

TEST_F(AutoModeControllerTest, AutoPlaySteersTheSquadUnderTheKeyboardSchemeToo) {
    BaseSave::SaveBinary(InputManager::TouchTypeSave, static_cast<std::int32_t>(TouchType::PC));
    BeginAuto();
    input->ChangePlatform(TouchType::PC);
    Place(0, {3.0f, 6.0f, 0.0f});
    // At 7 units a second the point needs under half a second to reach the enemy's column at x 3;
    // the rest of the time lets the squad catch up.
    world.Step(Frames(2.0f));
    EXPECT_GT(input->centerLine[0].x, 2.5f);
    EXPECT_GT(At(0).MyPosition().x, 2.0f) << "the squad follows the point auto play steers";
    // The keyboard takes over from there when auto play is switched off.
    GameStatic::isAutoMode = false;
    const float from = input->centerLine[0].x;
    engine::Input::script()->SetAxis("Horizontal", -1.0f);
    world.Step(Frames(0.5f));
    // The axis holds its value until it is set again, which is why one call above drives the whole
    // half second: 0.5 s at 7 units a second gives the 3.5 expected below.
    engine::Input::script()->SetAxis("Horizontal", 0.0f);
    EXPECT_NEAR(input->centerLine[0].x, from - 3.5f, 0.2f);
}

TEST_F(AutoModeControllerTest, WithNothingOnTheFieldThePointStaysAndAutoPlayOffLeavesItAlone) {
    BeginAuto();
    EXPECT_EQ(Step(), 0);
    // Without an enemy to head for, a zero step would prove nothing about the switch being off.
    Place(0, {3.0f, 6.0f, 0.0f});
    GameStatic::isAutoMode = false;
    EXPECT_EQ(Step(), 0);
}

TEST_F(AutoModeControllerTest, ItStepsAwayFromTheSideWithMoreDangerousEnemiesAndRightOnATie) {
    struct Case {
        std::vector<float> xs;
        int step;
    };
    // Two dangerous enemies on the right against one on the left give -1, one on each side is the
    // tie that gives 1, and two on the left against one on the right give 1.
    for (const Case& c : {Case{{0.8f, 1.2f, -1.0f}, -1}, Case{{1.0f, -1.0f}, 1}, Case{{-0.5f, -1.5f, 1.0f}, 1}}) {
        // Each case starts another stage in the same world, so the hero BeginAuto added for the
        // previous case is cleared first.
        UserData::Instance().Clear();
        BeginAuto();
        for (float x : c.xs)
            Place(3, {x, -2.0f, 0.0f});
        // A harmless enemy far on the other side does not count.
        Place(0, {-3.0f * static_cast<float>(c.step), -2.5f, 0.0f});
        EXPECT_EQ(Step(), c.step) << c.xs.size();
    }
}

TEST_F(AutoModeControllerTest, ItDodgesTheEnemyShotThatReachesItFirst) {
    BeginAuto();
    Place(0, {-3.0f, 6.0f, 0.0f});
    engine::GameObject* shot = engine::GameObject::Create("EnemyShot");
    shot->transform()->SetPosition({0.2f, 0.0f, 0.0f});
    shot->transform()->SetUp(Vector3::down);
    weapon->enemyShots.emplace_back(shot->transform(), 8.0f);
    EXPECT_EQ(Step(), -1) << "away from the shot, even towards the enemy's far side";
    // The enemy at x -3 also draws the point left, so only this case shows that dodging wins over
    // chasing: the shot is now on the left and the point must go right, away from the enemy.
    shot->transform()->SetPosition({-0.2f, 0.0f, 0.0f});
    EXPECT_EQ(Step(), 1);
    shot->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    EXPECT_EQ(Step(), -1) << "a shot that passes wide is no danger: to the enemy";
}

TEST_F(AutoModeControllerTest, ItHeadsForALowCagedUnitUnlessADangerousEnemyGuardsIt) {
    BeginAuto();
    Place(0, {-2.0f, -1.0f, 0.0f});
    engine::Transform* cage = Cage({3.0f, 2.0f, 0.0f});
    EXPECT_EQ(Step(), -1) << "a cage at y 1 or higher is ignored: to the nearest enemy";
    cage->SetPosition({3.0f, 0.5f, 0.0f});
    EXPECT_EQ(Step(), 1);
    // The guard is 0.1 sideways from the cage, inside the 0.2 limit; moved to x 3.3 below it is
    // 0.3 away and no longer guards. The cage lies right and the nearest enemy left, so the sign
    // tells which target was chosen.
    Enemy* guard = Place(3, {3.1f, 1.4f, 0.0f}, MoveType::Straight);
    EXPECT_EQ(Step(), -1) << "guarded: to the nearest enemy instead";
    guard->transform()->SetPosition({3.3f, 1.4f, 0.0f});
    EXPECT_EQ(Step(), 1) << "a straight mover guards only within 0.2 sideways";
}

TEST_F(AutoModeControllerTest, AFingerStopsAutoPlayAndEndsOnlyTheDashAutoPlayAskedFor) {
    BeginAuto();
    for (int i = 0; i < 4; ++i)
        Place(0, {-3.0f + 2.0f * static_cast<float>(i), 8.0f, 0.0f});
    // Just above the fifth of the gauge that the dash asks for, so a higher threshold would fail
    // here.
    data->boostergauge = 0.21f * data->maxBoostergauge;
    world.Step();
    ASSERT_TRUE(data->booster) << "four enemies and more than a fifth of the gauge";
    EXPECT_TRUE(autoMode->isAutoBooster);
    engine::Input::script()->TouchDown(0, {540.0f, 100.0f});
    world.Step(2);
    EXPECT_FALSE(autoMode->isAutoBooster);
    EXPECT_FALSE(data->booster);
    // The finger is lifted before the second stage starts, or it would stop auto play there as
    // well.
    engine::Input::script()->TouchUp(0);
    world.Step(2);

    // The dash asked for on the way to a caged unit is not auto play's own.
    UserData::Instance().Clear();
    BeginAuto();
    Cage({0.0f, 0.0f, 0.0f});
    world.Step();
    ASSERT_TRUE(data->booster);
    EXPECT_FALSE(autoMode->isAutoBooster);
    engine::Input::script()->TouchDown(0, {540.0f, 100.0f});
    world.Step(2);
    // The same touch as before leaves this dash running, because isAutoBooster was not set when it
    // began.
    EXPECT_TRUE(data->booster);
}

TEST_F(AutoModeControllerTest, AnAutoDashEndsWhenTheGaugeFallsBelowOneTwentieth) {
    BeginAuto();
    for (int i = 0; i < 4; ++i)
        Place(0, {-3.0f + 2.0f * static_cast<float>(i), 8.0f, 0.0f});
    world.Step();
    ASSERT_TRUE(data->booster);
    // Starting takes more than a fifth of the gauge but a running dash goes on down to a
    // twentieth, so 0.06 keeps it and 0.04 ends it.
    data->boostergauge = 0.06f * data->maxBoostergauge;
    world.Step();
    EXPECT_TRUE(data->booster);
    data->boostergauge = 0.04f * data->maxBoostergauge;
    world.Step();
    EXPECT_FALSE(data->booster);
    EXPECT_FALSE(autoMode->isAutoBooster);
}

TEST_F(AutoModeControllerTest, TheSpeedButtonCyclesTheEngineSpeedAndTheSwitchFollowsItsToggle) {
    BeginAuto();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    for (float speed : {1.25f, 1.5f, 1.0f}) {
        autoMode->SpeedMode();
        EXPECT_EQ(GameStatic::InGameSpeed, speed);
        EXPECT_EQ(engine::Time::timeScale(), speed);
        EXPECT_EQ(autoMode->speedModeText->text, engine::Format("{0}", speed));
    }
    engine::LogCapture log;
    // The global flag is already true here, but the toggle took its state during Begin, before
    // BeginAuto set the flag.
    EXPECT_FALSE(autoMode->autoModeToggle->isOn()) << "the switch shows the setting at the battle's start";
    autoMode->autoModeToggle->SetIsOn(true);
    EXPECT_TRUE(GameStatic::isAutoMode);
    autoMode->autoModeToggle->SetIsOn(false);
    EXPECT_FALSE(GameStatic::isAutoMode);
    EXPECT_EQ(log.Count(engine::LogType::Log, "[AutoMode] 상태: ON"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Log, "[AutoMode] 상태: OFF"), 1);
}

TEST_F(AutoModeControllerTest, TheDynamicAvoidDistanceGrowsWithTheFallsLoggedForAKind) {
    BeginAuto();
    EXPECT_EQ(autoMode->GetDynamicAvoidDistance(3), 2.5f);
    Enemy* enemy = Place(3, {0.0f, 5.0f, 0.0f});
    // Only the two ends are pinned, 2.5 with no falls and 3.5 after six; the growth in between is
    // left open.
    for (int fall = 0; fall < 6; ++fall)
        autoMode->RegisterDeathFromDanger(*enemy);
    EXPECT_EQ(autoMode->GetDynamicAvoidDistance(3), 3.5f);
    EXPECT_TRUE(AutoModeController::IsDangerousEnemy(enemy));
    // The index is changed on the same enemy, so kind alone turns danger off, and the boss flag
    // then turns it on again whatever the kind.
    enemy->enemyData.enemyIndex = 5;
    EXPECT_FALSE(AutoModeController::IsDangerousEnemy(enemy));
    enemy->enemyData.bossCheck = true;
    EXPECT_TRUE(AutoModeController::IsDangerousEnemy(enemy));
    EXPECT_FALSE(AutoModeController::IsDangerousEnemy(nullptr));
}

// A whole campaign stage under auto play from a seed, with no input: the stand-in weapon lands the
// squad's attacks, the stand-in spawner brings the boss and a bomber every 1.2 s.
class AutoPlayRunTest : public AutoModeControllerTest {
protected:
    struct End {
        GameState result;
        int frames;
        std::size_t shots;
        int squad;
    };

    End Run(int seed, float limit) {
        UserData::Instance().Clear();
        Hero(3, 2, 10);
        Hero(7, 1, 8);
        Normal(4, 2, 6);
        Row(StageType::CampaignStage).bossRatio = 5.0f;
        // Seeded before Begin, so random draws made while the stage starts also come from the
        // seed.
        engine::Random::InitState(seed);
        GameStatic::isAutoMode = true;
        Begin<FieldEnemies>(StageType::CampaignStage);
        weapon->hits = true;
        // The frame counter runs on between runs in one test, so a run's length is taken as a
        // difference.
        const int start = engine::Time::frameCount();
        // Stops when the result is asked to open or when the limit is used up; callers tell the
        // two apart by the game state in End.
        world.StepUntil([&] { return result->opens > 0; }, Frames(limit));
        return {GameStatic::gameClear, engine::Time::frameCount() - start, weapon->shots.size(),
                static_cast<int>(Squad().size())};
    }
};

TEST_F(AutoPlayRunTest, AutoPlayRunsACampaignStageFromASeedToItsEndWithNoInput) {
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        const End end = Run(seed, 300.0f);
        // Either a clear or a defeat passes; only a run that never reached an end fails.
        EXPECT_NE(end.result, GameState::None) << "the stage ended";
        EXPECT_EQ(engine::Input::touchCount(), 0);
    }
}

TEST_F(AutoPlayRunTest, TheRecordedStagePartyAndSeedClearAndReplayAlike) {
    engine::LogCapture log;
    const End first = Run(20250, 300.0f);
    EXPECT_EQ(first.result, GameState::Clear);
    EXPECT_GT(first.squad, 0);
    // Replays in the same world without a restart, so state left over from the first run that
    // affects the battle can show up as a difference below.
    const End second = Run(20250, 300.0f);
    EXPECT_EQ(second.result, first.result);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.shots, first.shots);
    EXPECT_EQ(second.squad, first.squad);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

} // namespace

} // namespace battle_AutoModeControllerTest
