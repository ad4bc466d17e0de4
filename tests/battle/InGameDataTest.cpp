/*
 * Checks the running state of a battle: the dash gauge, the combo, distance and score, field
 * changes, the ratio budget, zombie waves and the blizzard slowdown. A test calls Run to get a
 * one-unit squad, recording fakes as neighbours and a fresh InGameData for the chosen stage kind.
 * It then sets fields or calls methods directly, steps the world frame by frame, and compares the
 * data with what the fakes and the sound counter recorded. Stage kind, player level and unit list
 * live in statics and singletons, so Run puts them in order before InGameData is created.
 */
#include "BattleTest.h"

#include "battle/field/Weather.h"
#include "battle/flow/InGameData.h"
#include "battle/hud/ComboSystem.h"
#include "common/MyTime.h"
#include "engine/render/CameraBlizzardFilter.h"

namespace battle_InGameDataTest {

namespace {

using battle::test::BattleTest;
using battle::test::FakeEnemies;
using battle::test::FakeLoot;
using battle::test::FakeSquad;
using engine::GameObject;

constexpr float Frame = engine::test::TestWorld::FrameStep;

// Keeps what a test builds in `made`, so that one test can go through several stage kinds. The raw
// pointers to the fakes belong to the latest run only; each call of Run replaces them, so a
// reference from an earlier run must not be used afterwards.
class InGameDataTest : public BattleTest {
protected:
    // A run of the kind at player level 1, with a squad of one and the neighbours recorded.
    // The run of an earlier kind, if any, goes first.
    InGameData& Run(StageType type) {
        // A reference that no longer holds an object is skipped, since a run may have destroyed it
        // itself.
        for (const engine::Ref<GameObject>& object : made)
            if (object) engine::Destroy(object.get());
        made.clear();
        // The unit list is a singleton and would otherwise carry the old squad over, and Unit()
        // would then return a unit of the earlier run.
        UnitManager::Instance().Clear();
        world.Step();
        // Stage kind and player level are set before InGameData exists, because the gauge it
        // starts with depends on them: 312 for a level 1 campaign, 100 for an endless run.
        GameStatic::stageType = type;
        UserData::Instance().userInfo.userLevel = 1;
        squad = Made("Squad")->AddComponent<FakeSquad>();
        enemies = Made("Enemies")->AddComponent<FakeEnemies>();
        loot = Made("Loot")->AddComponent<FakeLoot>();
        auto* data = Made("InGameData")->AddComponent<InGameData>();
        world.Step();
        // Play is switched on only after the start-up frame, so a test begins with the stage set
        // up but not yet under way.
        data->playGame = true;
        return *data;
    }
    GameObject* Made(const char* name) {
        GameObject* object = GameObject::Create(name);
        made.emplace_back(object);
        return object;
    }
    // Valid only while the squad has a unit, as front() of an empty list is undefined. Run leaves
    // exactly one.
    Player& Unit() { return *UnitManager::Instance().players.front(); }

    // Steps until the gauge is in `state`; the frames it took, or -1 after `limit` frames.
    int FramesUntil(InGameData& data, BoostState state, int limit) {
        // The state is tested before each step, so a gauge already in `state` gives 0 frames.
        for (int frames = 0; frames < limit; ++frames) {
            if (data.boosterState == state) return frames;
            world.Step();
        }
        // The loop ends right after its last step without looking at the result, so the state is
        // tested once more here.
        return data.boosterState == state ? limit : -1;
    }

    std::vector<engine::Ref<GameObject>> made;
    FakeSquad* squad = nullptr;
    FakeEnemies* enemies = nullptr;
    FakeLoot* loot = nullptr;
};

TEST_F(InGameDataTest, AFullGaugeAtLevelOneDashesFor312HundredthsOfASecondAndWeeklyFiveTimesLonger) {
    struct Case {
        StageType type;
        float seconds;
        bool invincible;
    };
    for (const Case& c : {Case{StageType::CampaignStage, 3.12f, true}, Case{StageType::Weekly, 15.6f, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        InGameData& data = Run(c.type);
        EXPECT_FLOAT_EQ(data.MaxBoostergauge(), 312.0f);
        EXPECT_FLOAT_EQ(data.Boostergauge(), 312.0f);
        data.SetBooster(true);
        EXPECT_EQ(data.boosterState, BoostState::Dash);
        EXPECT_FLOAT_EQ(data.scrollSpeed, 6.0f);
        EXPECT_FLOAT_EQ(data.dashPlayerMove, 0.4f);
        EXPECT_FLOAT_EQ(loot->getDropDis, 4.0f);
        EXPECT_EQ(Unit().isInvincible, c.invincible) << "the squad is invincible while dashing, weekly runs excepted";
        // The limit leaves room for the long weekly dash. If the state never came, the result of
        // -1 would give a negative time and fail the comparison below.
        const int frames = FramesUntil(data, BoostState::Charge, 2000);
        EXPECT_NEAR(frames * Frame, c.seconds, 1.5f * Frame);
        EXPECT_FLOAT_EQ(data.scrollSpeed, 2.0f);
        EXPECT_FLOAT_EQ(loot->getDropDis, 1.0f);
        EXPECT_FALSE(Unit().isInvincible);
    }
}

TEST_F(InGameDataTest, ADashNeedsMoreThanTwentyPercentAndARefusalOnlyPlaysItsSound) {
    PlaceSoundSystem();
    InGameData& data = Run(StageType::CampaignStage);
    // 62.4 of 312 is exactly 0.2, the border itself, which must still be refused. The exact
    // comparison matters: a rounding error upwards would turn this into a permitted dash.
    data.boostergauge = 62.4f;
    ASSERT_EQ(data.boostergauge / data.maxBoostergauge, 0.2f) << "the test's gauge is exactly a fifth";
    data.boosterState = BoostState::Charge;
    // Without natural recovery the gauge does not refill past the border during the frame stepped
    // below.
    data.isNaturalBoosterRecovery = false;
    data.SetBooster(true);
    EXPECT_FALSE(data.IsBooster());
    EXPECT_EQ(data.boosterState, BoostState::Charge);
    EXPECT_FLOAT_EQ(data.scrollSpeed, 2.0f);
    // Sounds are counted after a frame has run. The counts add up over the test, so the second
    // refusal further down brings this one from 1 to 2.
    world.Step();
    EXPECT_EQ(audio().Starts("dashfailer"), 1);

    // Just above the border: 0.201 of 312 is about 62.7, and the same call now starts a dash.
    data.boostergauge = 0.201f * data.maxBoostergauge;
    data.SetBooster(true);
    EXPECT_TRUE(data.IsBooster());
    EXPECT_EQ(data.boosterState, BoostState::Dash);
    data.SetBooster(true);
    world.Step();
    EXPECT_EQ(audio().Starts("dashfailer"), 2) << "a second press during a dash is refused too";
    EXPECT_EQ(audio().Starts("dash_start"), 1) << "the dash start plays the in-game sound 2";
}

// SetBooster(true) is called just once. The second dash starts from the request that is still
// held, not from a new press, which is why neither the start sound nor the refusal sound is heard
// again.
TEST_F(InGameDataTest, AHeldDashThroughAnEmptyGaugeRechargesAndDashesAgainAtTwentyPercent) {
    PlaceSoundSystem();
    InGameData& data = Run(StageType::CampaignStage);
    data.SetBooster(true);
    // Greater than 0 rules out both the -1 of a dash that never ends and the 0 of a dash that
    // never began.
    ASSERT_GT(FramesUntil(data, BoostState::Charge, 400), 0);
    EXPECT_TRUE(data.IsBooster()) << "the request is still held";
    const int frames = FramesUntil(data, BoostState::Dash, 400);
    // The refill is 0.3 of the maximum a second, so 20 % takes two thirds of a second.
    EXPECT_NEAR(frames * Frame, 0.2f / 0.3f, 2.0f * Frame);
    EXPECT_GE(data.Boostergauge() / data.MaxBoostergauge(), 0.2f);
    EXPECT_FLOAT_EQ(data.scrollSpeed, 6.0f);
    EXPECT_EQ(audio().Starts("dashfailer"), 0);
    EXPECT_EQ(audio().Starts("dash_start"), 1) << "only the first start plays its sound";
}

// A hit takes 0.8 of the maximum and may push the gauge below zero. From 0.9 it leaves 0.1 and the
// dash continues; from 0.5 it leaves -0.3, which is under the -0.1 border, so the next step ends
// the dash and sets the penalty on the data and on the unit.
TEST_F(InGameDataTest, AHitDuringADashCostsEightyPercentAndBelowMinusTenStartsThePenalty) {
    PlaceSoundSystem();
    InGameData& data = Run(StageType::CampaignStage);
    data.SetBooster(true);
    data.boostergauge = 0.9f * data.maxBoostergauge;
    data.HitInvincible();
    EXPECT_NEAR(data.Boostergauge() / data.MaxBoostergauge(), 0.1f, 1e-5f);
    world.Step();
    EXPECT_EQ(data.boosterState, BoostState::Dash) << "at 10 % the dash goes on";

    data.boostergauge = 0.5f * data.maxBoostergauge;
    data.HitInvincible();
    EXPECT_NEAR(data.Boostergauge() / data.MaxBoostergauge(), -0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(data.soundDelay, 2.8f);
    world.Step();
    EXPECT_EQ(data.boosterState, BoostState::Charge) << "the dash ends on the next step";
    EXPECT_TRUE(data.boosterOverPenalty);
    EXPECT_TRUE(Unit().synergeState[1]);
    world.Step();
    EXPECT_EQ(audio().Starts("brokenshield"), 0) << "an empty bar's end plays no broken shield";
    EXPECT_GE(audio().Starts("heart"), 1) << "the penalty's heartbeat plays at once";
    // The gauge has to climb back from below zero first. One further frame is then stepped before
    // the penalty flags are read.
    ASSERT_TRUE(world.StepUntil([&] { return data.Boostergauge() > 0.0f; }, 200));
    world.Step();
    EXPECT_FALSE(data.boosterOverPenalty) << "it lifts once the gauge is above 0";
    EXPECT_FALSE(Unit().synergeState[1]);
}

// The hit takes the gauge from 0.2 to -0.6. Here the player lets go before any frame runs, so the
// penalty must be set inside SetBooster(false) itself, and this way of ending the dash does play
// the broken shield.
TEST_F(InGameDataTest, ReleasingADashBelowMinusTenStartsThePenaltyWithTheBrokenShield) {
    PlaceSoundSystem();
    InGameData& data = Run(StageType::CampaignStage);
    data.SetBooster(true);
    data.boostergauge = 0.2f * data.maxBoostergauge;
    data.HitInvincible();
    data.SetBooster(false);
    EXPECT_TRUE(data.boosterOverPenalty);
    world.Step();
    EXPECT_EQ(audio().Starts("brokenshield"), 1) << "one per squad unit";
}

TEST_F(InGameDataTest, ComboStepsGiveTheSquadItsAttackSpeedAndTwoSecondsWithoutAHitEndTheCombo) {
    LoadShippedWords();
    InGameData& data = Run(StageType::CampaignStage);
    data.comboText = GameObject::CreateRect("ComboText")->AddComponent<engine::Text>();
    GameObject::Create("Combo")->AddComponent<ComboSystem>();
    world.Step();
    for (int hit = 1; hit <= 9; ++hit)
        data.AddCombo();
    EXPECT_TRUE(squad->haste.empty());
    data.AddCombo();
    EXPECT_EQ(squad->haste, std::vector<float>{0.9f});
    EXPECT_EQ(data.addHasteText, "Attack speed up 111%");
    EXPECT_EQ(data.comboText->text,
              "<size=120%><color=#FFD700><b>Combo 10 !!!</b></color></size>\nAttack speed up 111%");

    // The overload that takes a unit hands the current combo step to a newcomer and does not count
    // as a hit: ten hits and one more give 11 below, despite two such calls.
    Player& joinsAtTen = *squad->Join();
    data.AddCombo(joinsAtTen);
    EXPECT_FLOAT_EQ(joinsAtTen.synergyAttackDelay, 0.9f);
    data.AddCombo();
    EXPECT_EQ(squad->haste.size(), 1u) << "eleven changes nothing";
    Player& joinsAtEleven = *squad->Join();
    // A value that no combo step here sends, so that it shows whether the call left the unit
    // alone. At eleven, which is not a step, it must stay.
    joinsAtEleven.synergyAttackDelay = 0.75f;
    data.AddCombo(joinsAtEleven);
    EXPECT_FLOAT_EQ(joinsAtEleven.synergyAttackDelay, 0.75f);

    // The combo survives 60 frames without a hit and is gone after 125. Its end sends 1.0, which
    // takes the faster attack back, and empties the text.
    world.Step(60);
    EXPECT_EQ(data.ComboCount(), 11);
    world.Step(65);
    EXPECT_EQ(data.ComboCount(), 0);
    EXPECT_EQ(squad->haste, (std::vector<float>{0.9f, 1.0f}));
    EXPECT_TRUE(data.comboText->text.empty());
}

// A distance unit counts 100 thousandths and an item point one, so a distance of 25 is 2500
// thousandths or 2.5 points, which rounds to the even 2, while 35 gives 3.5 and rounds to 4. The
// last check adds both sources before rounding: 1000 + 1500 is again 2.5 and gives 2; rounding
// them apart would give 3.
TEST_F(InGameDataTest, TheEndlessScoreRoundsItsThousandthsInSinglePrecisionHalvesToEven) {
    InGameData& data = Run(StageType::Endless);
    struct Case {
        float distance;
        int score;
    };
    for (const Case& c : {Case{25.0f, 2}, Case{35.0f, 4}, Case{45.0f, 4}, Case{12.3f, 1}}) {
        data.moveDistance = c.distance;
        data.itemScore = 0;
        EXPECT_EQ(data.GetEndlessScore(), c.score) << c.distance;
    }
    data.moveDistance = 10.0f;
    data.itemScore = 1500;
    EXPECT_EQ(data.GetEndlessScore(), 2);
}

// Each change must pick a different field kind within range and tell the enemies once. In endless
// runs it also raises the level and the largest gauge by 5, so three changes end at 115.
TEST_F(InGameDataTest, TheFieldKindChangesWithDistanceByStageKind) {
    struct Case {
        StageType type;
        std::vector<float> distances;
        bool changes;
        bool endlessLevels;
    };
    const std::vector<float> seasonSteps{200.0f, 400.0f, 600.0f};
    const std::vector<Case> cases{{StageType::Season, seasonSteps, true, false},
                                  {StageType::Weekly, seasonSteps, true, false},
                                  {StageType::Endless, {50.0f, 100.0f, 150.0f}, true, true},
                                  {StageType::CampaignStage, seasonSteps, false, false},
                                  {StageType::DestinyStage, seasonSteps, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        InGameData& data = Run(c.type);
        int changes = 0;
        for (float at : c.distances) {
            // Half a unit short, because the frame stepped next moves the squad on a little and
            // must not carry it over the border.
            data.moveDistance = at - 0.5f;
            const int before = data.mapKind;
            world.Step();
            EXPECT_EQ(data.mapKind, before) << "not yet at " << at;
            data.moveDistance = at;
            world.Step();
            if (c.changes) ++changes;
            EXPECT_EQ(data.mapKind != before, c.changes) << "at " << at;
            EXPECT_EQ(enemies->monsterSettings, changes);
            EXPECT_GE(data.mapKind, 0);
            EXPECT_LT(data.mapKind, InGameData::MapKindCount);
        }
        EXPECT_EQ(data.EndlessTotalLevel(), c.endlessLevels ? changes : 0);
        EXPECT_EQ(squad->endlessLevelUps, c.endlessLevels ? changes : 0);
        if (c.endlessLevels) {
            EXPECT_FLOAT_EQ(data.MaxBoostergauge(), 100.0f + 5.0f * static_cast<float>(changes));
        }
    }
}

TEST_F(InGameDataTest, TheBudgetGrowsOnlyInTotalAndSpendingNeverGoesBelowZero) {
    InGameData& data = Run(StageType::CampaignStage);
    // The row supplies the starting budget of 10 and the field kind 3.
    data.SetStageData(Row(StageType::CampaignStage));
    EXPECT_DOUBLE_EQ(data.totalRatio, 10.0);
    EXPECT_DOUBLE_EQ(data.currentRatio, 10.0);
    EXPECT_EQ(data.mapKind, 3);
    // Spending 25 of 10 stops the current budget at 0 and leaves the total at 10. The three gains
    // that follow start from there: 5 from the first, and another 5 from the kill and time shares
    // together, so the current budget ends at 10 and the total at 20.
    data.AddRatio(-25.0);
    EXPECT_DOUBLE_EQ(data.currentRatio, 0.0);
    EXPECT_DOUBLE_EQ(data.totalRatio, 10.0);
    data.AddRatio(5.0);
    data.AddKillRatio(3.0f);
    data.AddTimeRatio();
    EXPECT_DOUBLE_EQ(data.currentRatio, 10.0);
    EXPECT_DOUBLE_EQ(data.totalRatio, 20.0);
}

// Penalty is polled once a frame. The call that raises the warning still returns false; only the
// next one returns true, takes the warning down and sets the delay back to 0.
TEST_F(InGameDataTest, AZombieWaveIsDueOneCallAfterItsWarning) {
    InGameData& data = Run(StageType::Season);
    data.penaltyTime = 1.0f;
    data.zombieAlter = GameObject::Create("Alert");
    // Hidden beforehand, so that finding it active later proves the warning switched it on.
    data.zombieAlter->SetActive(false);
    data.zombieAlterText = GameObject::CreateRect("Count")->AddComponent<engine::Text>();
    data.zombieTimeText = GameObject::CreateRect("Time")->AddComponent<engine::Text>();
    int calls = 0;
    while (!data.isZombieAlter && calls < 100) {
        world.Step();
        ++calls;
        EXPECT_FALSE(data.Penalty(5));
    }
    EXPECT_EQ(calls, 61) << "the warning shows once more than the wave time has passed";
    EXPECT_TRUE(data.zombieAlter->activeSelf());
    EXPECT_EQ(data.zombieAlterText->text, "x15");
    EXPECT_EQ(data.GetZobieWaveCount(), 1);
    EXPECT_EQ(data.zombieTimeText->text, "00:00");
    world.Step();
    EXPECT_TRUE(data.Penalty(5));
    EXPECT_FALSE(data.isZombieAlter);
    EXPECT_FLOAT_EQ(data.penaltyDelay, 0.0f);
}

// Blizzards are counted, not multiplied: with two running the speed is 7 * 0.3 = 2.1, and it is
// the same with one left. Only the count's return to zero restores 7 and turns the filter off.
TEST_F(InGameDataTest, TwoBlizzardsSlowTheSquadUntilBothHaveEnded) {
    InGameData& data = Run(StageType::CampaignStage);
    auto* weather = GameObject::Create("Weather")->AddComponent<Weather>();
    auto* filter = GameObject::Create("Camera")->AddComponent<engine::CameraBlizzardFilter>();
    filter->SetEnabled(false);
    weather->blizzard = filter;
    data.SetSideSpeed(1);
    data.SetSideSpeed(1);
    data.SetSideSpeed(-1);
    EXPECT_FLOAT_EQ(data.sideSpeed, 7.0f * 0.3f);
    EXPECT_TRUE(filter->enabled());
    data.SetSideSpeed(-1);
    EXPECT_FLOAT_EQ(data.sideSpeed, 7.0f);
    EXPECT_FALSE(filter->enabled());
}

TEST_F(InGameDataTest, TheGameClockStopsTheDistanceAndTheGauge) {
    InGameData& data = Run(StageType::CampaignStage);
    data.SetBooster(true);
    world.Step(30);
    const float distance = data.moveDistance;
    const float gauge = data.Boostergauge();
    EXPECT_NEAR(distance, 30 * Frame * 6.0f, 0.2f);
    // With the game clock stopped, frames still run, but neither the distance nor the draining
    // gauge may move.
    MyTime::SetTimeZero();
    world.Step(30);
    EXPECT_FLOAT_EQ(data.moveDistance, distance);
    EXPECT_FLOAT_EQ(data.Boostergauge(), gauge);
    // The clock is stopped through a static call, not on this run's objects, so it is started
    // again here.
    MyTime::SetTimeOne();
}

// Weekly runs start full but do not recover, and the tutorial starts empty against the same
// maximum of 312. Of the kinds listed, the two whose field changes with distance start with a
// change count of 1, the others with 0.
TEST_F(InGameDataTest, EachStageKindSetsUpItsGaugeAndFieldChanges) {
    struct Case {
        StageType type;
        float gauge;
        float maximum;
        bool recovery;
        int mapChangeCount;
    };
    for (const Case& c :
         {Case{StageType::CampaignStage, 312.0f, 312.0f, true, 0}, Case{StageType::Weekly, 312.0f, 312.0f, false, 1},
          Case{StageType::Endless, 100.0f, 100.0f, true, 1}, Case{StageType::Tutorial, 0.0f, 312.0f, false, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        InGameData& data = Run(c.type);
        EXPECT_FLOAT_EQ(data.Boostergauge(), c.gauge);
        EXPECT_FLOAT_EQ(data.MaxBoostergauge(), c.maximum);
        EXPECT_EQ(data.isNaturalBoosterRecovery, c.recovery);
        EXPECT_EQ(data.mapChangeCount, c.mapChangeCount);
        EXPECT_EQ(data.boosterState, BoostState::Normal);
    }
}

} // namespace

} // namespace battle_InGameDataTest
