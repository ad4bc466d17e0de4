/*
 * Tests how the enemy spawner spends its budget, counts bosses, culls and turns back enemies, and
 * ends a stage. A test first fills the kind table, then BeginBudget writes the stage row, loads
 * the scene and starts the game; frames are stepped, and the results are read from the run data,
 * the spawner and the list of living enemies. Where a choice is random, a script installed after
 * loading supplies the draws in the exact order the spawn pass asks for them, so that order is
 * part of what is tested. The game clock and the random source are global and are changed and
 * restored within the tests.
 */
#include "EnemyFieldTest.h"

#include "battle/enemy/EnemyFormation.h"
#include "common/UserData.h"

#include <gtest/gtest.h>

namespace battle_EnemyManagerTest {

namespace {

using battle::test::EnemyFieldTest;
using engine::Vector3;

// Kinds without rules of their own: costs 2, 5 and 10, and a boss of cost 3.
constexpr int Cheap = 100, Middle = 101, Dear = 102, Boss = 110;

// Adds a budgeted start and a way to stop right after a spawn pass, so that tests can look at its
// result before the enemies have moved more than one frame.
class EnemyManagerTest : public EnemyFieldTest {
protected:
    // A stage of the kinds with that starting budget; the zombie timer is far off and a pass comes
    // every 4.5 s of game time.
    void BeginBudget(double budget, std::vector<int> kinds, StageType type = StageType::Season) {
        // The row has to be complete before Begin, since the scene's InGameData takes its stage
        // data from the chosen row while loading. The game is started only afterwards, so no
        // spawning happens during the load.
        StageInfo& row = Row(type);
        row.startRatio = static_cast<float>(budget);
        row.startCreateSpeedTime = 4.5f;
        row.warningTime = 1e6f;
        Monsters(type, std::move(kinds));
        Begin(type);
        GameStatic::isPlayGame = true;
    }
    // Steps to the end of the frame that runs the next spawn pass.
    void StepThroughPass() {
        // A pass shows in one of two ways: the spawner's delay drops while it was not waiting, or
        // its waiting flag clears. Both values are sampled before the step to compare with those
        // after it. The limit of ten seconds leaves room for two passes 4.5 s apart.
        for (int frame = 0; frame < Frames(10.0f); ++frame) {
            const float before = spawner->delay;
            const bool waiting = spawner->waitCreate;
            world.Step();
            if (spawner->delay < before && !waiting) return;
            if (waiting && !spawner->waitCreate) return;
        }
        // This marks the test as failed but does not stop it, so the caller's own checks still
        // run.
        ADD_FAILURE() << "no spawn pass came";
    }
    static int Count(int kind) { return CountKind(kind); }
};

TEST_F(EnemyManagerTest, TheKindsAreSortedByCostAndAnUnknownKindIsLoggedAndLeftOut) {
    Kind(Dear, 10);
    Kind(Cheap, 2);
    Kind(Middle, 5);
    // Created before the load, because the unknown kind is reported while the scene sets up its
    // kind list. It hides the fixture's capture of the same name, which still receives the error
    // and is compared with expectedErrors at teardown.
    engine::LogCapture log;
    BeginBudget(0.0, {Dear, Cheap, 999, Middle});
    ASSERT_EQ(spawner->GetratioInfo().size(), 3u);
    EXPECT_EQ(spawner->GetratioInfo()[0]->index, Cheap);
    EXPECT_EQ(spawner->GetratioInfo()[1]->index, Middle);
    EXPECT_EQ(spawner->GetratioInfo()[2]->index, Dear);
    EXPECT_EQ(log.Count(engine::LogType::Error, "enemy kind 999"), 1);
    expectedErrors = 1;

    // A field change draws 10 to 19 kinds among the table's rows.
    Script({12.0, 0.0, 1.0, 2.0, 0.0, 1.0, 2.0, 0.0, 1.0, 2.0, 0.0, 1.0, 2.0});
    // The script's first value, 12, is the number of kinds to draw; the twelve after it are the
    // kinds, repeating 0, 1 and 2.
    spawner->maxEnemyIndex = 3;
    spawner->SetMonsterSetting(false);
    engine::Random::ResetSource();
    EXPECT_EQ(spawner->randNumbers.size(), 12u);
    EXPECT_EQ(spawner->GetratioInfo().size(), 0u) << "kinds 0 to 2 are not in this table";
    // One error for kind 999 above and one for each of the twelve drawn kinds.
    expectedErrors = 13;
}

TEST_F(EnemyManagerTest, ANewSettingKeepsKindsOfOneCostInTheirOrderAndLeavesACoolingBossEntryAsItWas) {
    // The kind list is refilled in place at every setting; the entry of a boss cooling down (held
    // in the boss list too) must keep its state, and kinds of one cost stay in the order drawn.
    constexpr int SecondCheap = 103, ThirdCheap = 104;
    Kind(Boss, 3, true);
    Kind(Cheap, 2);
    Kind(SecondCheap, 2);
    Kind(ThirdCheap, 2);
    Kind(Middle, 5);
    BeginBudget(0.0, {Boss, Middle});
    // Registers the boss without placing an enemy, which puts its entry in the boss list;
    // OnCoolTime then starts the cool-down on that entry.
    spawner->FindBossAndCreate(Boss);
    spawner->OnCoolTime(Boss);
    ASSERT_EQ(spawner->bossRatios.size(), 1u);
    // Holding a shared pointer keeps the entry alive, so its address cannot be taken by a new
    // entry and the pointer comparison below stays meaningful.
    const std::shared_ptr<UnitRatioInfo> cooling = spawner->bossRatios.front();
    ASSERT_EQ(cooling->index, Boss);
    // No frame is stepped after this, so any change from 7.5 can only come from the new settings.
    cooling->coolTime = 7.5f;
    const bool coolingOn = cooling->on;

    struct Case {
        std::vector<int> kinds;
        std::vector<int> sorted;
    };
    // The lists have 4, 5, 1 and 6 kinds, so the refilled list both shrinks and grows from one
    // setting to the next. Repeated kinds keep an entry each: Cheap drawn twice appears twice,
    // with ThirdCheap still between them.
    const Case cases[] = {
        {{Middle, ThirdCheap, Cheap, SecondCheap}, {ThirdCheap, Cheap, SecondCheap, Middle}},
        {{SecondCheap, Middle, Cheap, ThirdCheap, Cheap}, {SecondCheap, Cheap, ThirdCheap, Cheap, Middle}},
        {{Cheap}, {Cheap}},
        {{Middle, Middle, SecondCheap, Cheap, ThirdCheap, SecondCheap},
         {SecondCheap, Cheap, ThirdCheap, SecondCheap, Middle, Middle}},
    };
    for (const Case& c : cases) {
        Monsters(StageType::Season, c.kinds);
        // With true the kinds come from the stage row's monster list, so the row is changed first;
        // with false they would be drawn at random.
        spawner->SetMonsterSetting(true);
        std::vector<int> sorted;
        for (const auto& entry : spawner->GetratioInfo()) {
            sorted.push_back(entry->index);
            EXPECT_TRUE(entry->on);
            EXPECT_EQ(entry->coolTime, 0.0f);
            EXPECT_NE(entry.get(), cooling.get()) << "the cooling boss's entry is not reused";
        }
        EXPECT_EQ(sorted, c.sorted);
        EXPECT_EQ(cooling->index, Boss);
        EXPECT_EQ(cooling->on, coolingOn);
        EXPECT_EQ(cooling->coolTime, 7.5f) << "still cooling down";
    }
}

TEST_F(EnemyManagerTest, TheBudgetGrowsEveryFiveSecondsOfGameTime) {
    BeginBudget(10.0, {});
    // The two steps stop at 4.9 s and 5.1 s, on either side of the first growth, which adds 2 to
    // both the spendable and the earned budget. No kinds are listed, so nothing is spent in
    // between.
    world.Step(Frames(4.9f));
    EXPECT_DOUBLE_EQ(data->currentRatio, 10.0);
    world.Step(Frames(0.2f));
    EXPECT_DOUBLE_EQ(data->currentRatio, 12.0);
    EXPECT_DOUBLE_EQ(data->totalRatio, 12.0);
    MyTime::SetTimeZero();
    world.Step(Frames(10.0f));
    EXPECT_DOUBLE_EQ(data->totalRatio, 12.0) << "a held game clock holds the growth";
    MyTime::SetTimeOne();
    // The ten held seconds do not count: the game clock goes from 5.1 s to 10.1 s and passes one
    // more growth, from 12 to 14.
    world.Step(Frames(5.0f));
    EXPECT_DOUBLE_EQ(data->totalRatio, 14.0);
}

// Budget 40 and costs 2, 5 and 10: the first step (a wave of 10) affords only cost 2 (40 / 10 = 4),
// the second (8) only cost 2 (5 is not below 5), the third (6) costs 2 or 5, the last any.
TEST_F(EnemyManagerTest, EachStepChoosesAmongTheKindsItsShareOfTheBudgetAffords) {
    struct Case {
        std::vector<double> draws;
        int kind;
        int placed;
        double left;
        const char* what;
    };
    // A formation step draws the wave's x and y and a chance roll. The roll of 1 passes here,
    // followed by a place for the one affordable kind and the choice among the candidates. Ten
    // more draws give each enemy its head start.
    std::vector<double> wave{0.0, 12.0, 1.0, 0.0, 0.0};
    wave.insert(wave.end(), 10, 0.0);
    // The roll of 50 fails the first step, while 30 passes the second. After the place and the
    // choice come eight x, y pairs, one for each randomly placed enemy, and then eight head
    // starts.
    std::vector<double> rand{0.0, 12.0, 50.0, 1.0, 11.0, 30.0, 0.0, 0.0};
    for (int i = 0; i < 8; ++i)
        rand.insert(rand.end(), {-4.0 + i, 10.0 + 0.5 * i});
    rand.insert(rand.end(), 8, 0.0);
    // Two failed rolls lead to the third step. Two kinds are affordable there, so it takes two
    // places and a choice, one draw more than the steps with a single candidate.
    std::vector<double> third{0.0, 12.0, 50.0, 0.0, 12.0, 50.0, 0.0, 12.0, 1.0, 0.0, 0.0, 0.0};
    third.insert(third.end(), 6, 0.0);
    // Three failed rolls lead to the last step. Places 0, 1 and 2 keep the kinds in order of cost,
    // the choice of 2 takes the one of cost 10, and it stands at (3, 11).
    const std::vector<double> last{0.0,  12.0, 50.0, 0.0, 12.0, 50.0, 0.0,  12.0,
                                   50.0, 0.0,  1.0,  2.0, 2.0,  3.0,  11.0, 0.0};
    // What is left is 40 less the number placed times the cost: 10 x 2 leaves 20, 8 x 2 leaves 24,
    // 6 x 5 leaves 10 and 1 x 10 leaves 30.
    const Case cases[] = {
        {wave, Cheap, 10, 20.0, "a grid of ten cost-2 enemies"},
        {rand, Cheap, 8, 24.0, "the second step's random eight"},
        {third, Middle, 6, 10.0, "the third step's six of cost 5"},
        {last, Dear, 1, 30.0, "the last step's one of cost 10"},
    };
    for (const Case& c : cases) {
        Kind(Cheap, 2);
        Kind(Middle, 5);
        Kind(Dear, 10);
        BeginBudget(40.0, {Dear, Cheap, Middle});
        engine::ScriptedRandomSource& script = Script(c.draws);
        StepThroughPass();
        // Leftover draws would mean that the pass took another path than the script describes.
        // This is read before ResetSource, because Random owns the source behind the reference.
        EXPECT_EQ(script.remaining(), 0u) << c.what;
        engine::Random::ResetSource();
        EXPECT_EQ(Count(c.kind), c.placed) << c.what;
        EXPECT_EQ(static_cast<int>(Living().size()), c.placed) << c.what;
        EXPECT_DOUBLE_EQ(data->currentRatio, c.left) << c.what;
        EXPECT_DOUBLE_EQ(data->totalRatio, 40.0) << c.what << ": spending leaves the earned budget";
    }
}

TEST_F(EnemyManagerTest, AWaveStandsInItsFormationAroundThePointDrawn) {
    Kind(Cheap, 2);
    BeginBudget(40.0, {Cheap});
    std::vector<double> draws{1.5, 12.0, 1.0, 0.0, 0.0};
    draws.insert(draws.end(), 10, 0.0);
    Script(draws);
    StepThroughPass();
    engine::Random::ResetSource();
    // The expected places come from the formation function itself, given the scripted point (1.5,
    // 12) and the wave's spacing of 0.8, so this test checks how the spawner uses it and not the
    // shape.
    const std::vector<Vector3> grid =
        EnemyFormation::GetFormationPositions(FormationType::Grid, {1.5f, 12.0f, 0.0f}, 10, 0.8f);
    const std::vector<Enemy*> wave = Living();
    ASSERT_EQ(wave.size(), grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        // One frame of walking (0.5) and scrolling (2) since.
        EXPECT_NEAR(wave[i]->MyPosition().x, grid[i].x, 1e-4f);
        EXPECT_NEAR(wave[i]->MyPosition().y, grid[i].y, 2.5f / 60.0f + 1e-4f);
    }
}

TEST_F(EnemyManagerTest, ABudgetThatAffordsNothingWaitsTwoSecondsOfEngineTimeThenTriesTheLastStepAlone) {
    Kind(Cheap, 2);
    BeginBudget(0.0, {Cheap});
    StepThroughPass();
    EXPECT_TRUE(spawner->waitCreate);
    EXPECT_TRUE(Living().empty());
    // The budget becomes affordable during the wait, yet the spawner must not react before the two
    // seconds are over. The pass came at 4.5 s, before the first growth at 5 s, and the stopped
    // game clock prevents one later, so exactly 100 can be spent.
    data->AddRatio(100.0);
    MyTime::SetTimeZero();
    // The last step alone: its candidate's place, the choice, one random point and the head start.
    engine::ScriptedRandomSource& script = Script({0.0, 0.0, 1.0, 12.0, 0.0});
    world.Step(Frames(1.9f));
    EXPECT_TRUE(Living().empty());
    EXPECT_TRUE(world.StepUntil([] { return !Living().empty(); }, Frames(0.2f))) << "the wait counts the engine's time";
    EXPECT_EQ(script.remaining(), 0u);
    engine::Random::ResetSource();
    EXPECT_FALSE(spawner->waitCreate);
    ASSERT_EQ(Living().size(), 1u);
    // The comparison can be exact because the stopped game clock keeps the enemy from walking or
    // scrolling off its point.
    EXPECT_EQ(Living()[0]->MyPosition(), Vector3(1.0f, 12.0f, 0.0f));
    EXPECT_DOUBLE_EQ(data->currentRatio, 98.0);
    MyTime::SetTimeOne();
}

TEST_F(EnemyManagerTest, AStaleCandidateBeyondARebuiltKindListMakesTheSpawnerWait) {
    Kind(Cheap, 2);
    BeginBudget(0.0, {Cheap});
    // Left over from a longer list: the last step still offers it, and nothing else is affordable.
    spawner->randRatioIndex = {5};
    // Rolls of 100 fail the three formation steps; the final 0 makes the last step choose the
    // stale candidate, which must end in waiting and not in a read past the list.
    engine::ScriptedRandomSource& script = Script({0.0, 12.0, 100.0, 0.0, 12.0, 100.0, 0.0, 12.0, 100.0, 0.0});
    StepThroughPass();
    EXPECT_EQ(script.remaining(), 0u);
    engine::Random::ResetSource();
    EXPECT_TRUE(spawner->waitCreate);
    EXPECT_TRUE(Living().empty());
    EXPECT_DOUBLE_EQ(data->currentRatio, 0.0);
}

TEST_F(EnemyManagerTest, WithFourBossesCountedTheFormationStepsPlaceNothingAndTheLastStepNoBoss) {
    Kind(Cheap, 2);
    Kind(Boss, 3, true);
    BeginBudget(100.0, {Cheap, Boss});
    // Set directly, without four real bosses on the field, so the counter alone decides.
    spawner->bossCount = 4;
    // Each formation step passes its chance and chooses the cheap kind, and places nothing; the last
    // step places one cheap enemy. The boss never gets a place of its own.
    std::vector<double> draws;
    for (int step = 0; step < 3; ++step)
        draws.insert(draws.end(), {0.0, 12.0, 1.0, 0.0, 0.0});
    draws.insert(draws.end(), {0.0, 0.0, 12.0, 0.0});
    engine::ScriptedRandomSource& script = Script(draws);
    StepThroughPass();
    EXPECT_EQ(script.remaining(), 0u);
    engine::Random::ResetSource();
    EXPECT_EQ(Count(Cheap), 1);
    EXPECT_EQ(Count(Boss), 0);
    // The three formation steps that placed nothing also cost nothing; only the one enemy of cost
    // 2 is paid from 100.
    EXPECT_DOUBLE_EQ(data->currentRatio, 98.0);
}

TEST_F(EnemyManagerTest, ABossChosenByAFormationStepComesFromTheLastStepWithItsBarAndIsRegistered) {
    Kind(Boss, 3, true);
    BeginBudget(40.0, {Boss});
    // The first step chooses the boss (3 < 40 / 10); the last step places it at a random point.
    Script({0.0, 12.0, 1.0, 0.0, 0.0, -2.0, 11.0, 0.0});
    StepThroughPass();
    engine::Random::ResetSource();
    ASSERT_EQ(Count(Boss), 1);
    Enemy* boss = Living().back();
    EXPECT_TRUE(boss->myhp && boss->myhp->gameObject()->activeSelf()) << "its health bar shows";
    EXPECT_FLOAT_EQ(boss->HpFill(), 1.0f);
    // The boss is counted once it is placed, and its cost of 3 is taken once from 40, although one
    // step chose it and another placed it.
    EXPECT_EQ(spawner->BossCount(), 1);
    EXPECT_TRUE(spawner->BossCreateCheck(Boss));
    EXPECT_DOUBLE_EQ(data->currentRatio, 37.0);
}

TEST_F(EnemyManagerTest, ABossKindComesBack29SecondsOfGameTimeAfterItsBossLeft) {
    Kind(Boss, 3, true);
    BeginBudget(0.0, {Boss});
    data->ratioAddTime = 0.0f;
    // Registers the boss by hand, so the count and the cool-down can be followed without an enemy
    // on the field.
    spawner->FindBossAndCreate(Boss);
    spawner->FindBossAndCreate(999);
    EXPECT_EQ(spawner->BossCount(), 1) << "a kind not in the list registers nothing";
    spawner->OnCoolTime(Boss);
    EXPECT_EQ(spawner->BossCount(), 0);
    // 28.8 s stay just short of the 29. The five seconds with the clock held add nothing, and 0.4
    // s more make 29.2 and free the kind again.
    world.Step(Frames(28.8f));
    EXPECT_TRUE(spawner->BossCreateCheck(Boss));
    MyTime::SetTimeZero();
    world.Step(Frames(5.0f));
    EXPECT_TRUE(spawner->BossCreateCheck(Boss)) << "the cool-down waits for the game clock";
    MyTime::SetTimeOne();
    world.Step(Frames(0.4f));
    EXPECT_FALSE(spawner->BossCreateCheck(Boss));
    EXPECT_EQ(spawner->GetratioInfo()[0]->coolTime, 0.0f);
    EXPECT_FALSE(spawner->GetratioInfo()[0]->on);

    spawner->OnCoolTime(Boss);
    EXPECT_EQ(spawner->BossCount(), 0) << "never below 0";
}

TEST_F(EnemyManagerTest, KindsThatComeInNumbersOfTheirOwn) {
    struct Case {
        int kind;
        int cost;
        std::vector<double> draws;
        int placed;
        double left;
        int bossCount;
        const char* what;
    };
    // Three failed rolls reach the last step, which takes a place and a choice, then five points
    // and five head starts. Five enemies at cost 2 leave 10 of the 20.
    std::vector<double> swarm{0.0, 12.0, 50.0, 0.0, 12.0, 50.0, 0.0, 12.0, 50.0, 0.0, 0.0};
    for (int i = 0; i < 5; ++i)
        swarm.insert(swarm.end(), {-2.0 + i, 11.0});
    swarm.insert(swarm.end(), 5, 0.0);
    // The roll passes the first step, which would place ten of an ordinary kind, but the script
    // has a single head start: one enemy at cost 1 leaves 19.
    const std::vector<double> loner{0.0, 12.0, 1.0, 0.0, 0.0, 0.0};
    // The last step places the first enemy at (1, 12); the values after its head start serve the
    // second one. Only the first is paid, so 18 of the 20 remain.
    const std::vector<double> twin{0.0, 12.0, 50.0, 0.0,  12.0, 50.0, 0.0, 12.0, 50.0,
                                   0.0, 0.0,  1.0,  12.0, 0.0,  -1.5, 2.0, 13.0, 0.0};
    const Case cases[] = {
        {52, 2, swarm, 5, 10.0, 0, "kind 52: five from the last step, each paid"},
        {43, 1, loner, 1, 19.0, 0, "kind 43: one to a formation wave"},
        {13, 2, twin, 2, 18.0, 1, "kind 13: a second one, unpaid, counted as a boss"},
    };
    for (const Case& c : cases) {
        Kind(c.kind, c.cost);
        BeginBudget(20.0, {c.kind});
        engine::ScriptedRandomSource& script = Script(c.draws);
        StepThroughPass();
        EXPECT_EQ(script.remaining(), 0u) << c.what;
        engine::Random::ResetSource();
        EXPECT_EQ(Count(c.kind), c.placed) << c.what;
        EXPECT_DOUBLE_EQ(data->currentRatio, c.left) << c.what;
        EXPECT_EQ(spawner->BossCount(), c.bossCount) << c.what;
    }
}

TEST_F(EnemyManagerTest, AnEnemyThatWalksOffRefundsItsCostWithoutCountingAsAKill) {
    Kind(Cheap, 2);
    Kind(Boss, 3, true);
    Kind(16, 4);
    BeginBudget(10.0, {Cheap});
    // Stops the spawn passes, so the field holds just the enemies placed by hand and the budget
    // moves only through refunds.
    spawner->SetIsCreateMonster(false);
    // A boss off the bottom stays where it is and the culling goes on with the enemies after it.
    Enemy* boss = Spawn(Boss, {0.0f, -14.5f, 0.0f});
    Enemy* walker = Spawn(Cheap, {1.0f, -14.5f, 0.0f});
    Enemy* groundBoss = Spawn(16, {2.0f, 3.0f, 0.0f});
    world.Step();
    EXPECT_TRUE(walker->die);
    EXPECT_EQ(Count(Cheap), 0);
    EXPECT_FALSE(boss->die) << "a boss is not culled";
    EXPECT_EQ(Count(Boss), 1);
    // Placing by hand is free, so the 10 at the start grow by the walker's cost of 2 alone; the
    // boss below the field refunds nothing.
    EXPECT_DOUBLE_EQ(data->currentRatio, 12.0);
    EXPECT_DOUBLE_EQ(data->totalRatio, 12.0) << "a refund is also earned";
    EXPECT_EQ(UserData::Instance().killSlimeCount, 0);

    // Kind 16 off the field starts its cool-down, which leaves no boss count below 0.
    groundBoss->transform()->SetPosition({2.0f, -14.5f, 0.0f});
    world.Step();
    EXPECT_TRUE(groundBoss->die);
    EXPECT_EQ(spawner->BossCount(), 0);
    // Kind 16 is no boss in this table, so it is culled and refunds its cost of 4 on top of the
    // 12.
    EXPECT_DOUBLE_EQ(data->currentRatio, 16.0);
}

TEST_F(EnemyManagerTest, TheFieldEdgesTurnEnemiesBack) {
    Kind(Cheap, 2).moveType = MoveType::Side;
    BeginBudget(0.0, {Cheap});
    spawner->SetIsCreateMonster(false);
    Enemy* right = Spawn(Cheap, {4.6f, 5.0f, 0.0f});
    Enemy* left = Spawn(Cheap, {-4.6f, 5.0f, 0.0f});
    world.Step();
    // The enemy beyond the edge is set back to x = 4 and then walks inwards for one frame at its
    // side speed of 0.5, which gives about 3.992.
    EXPECT_FLOAT_EQ(right->MyPosition().x, 4.0f - 0.5f / 60.0f);
    EXPECT_EQ(right->multiMinus, -1.0f);
    EXPECT_FLOAT_EQ(left->sideDir.x, 0.5f);
    EXPECT_EQ(left->multiMinus, 1.0f);
}

TEST_F(EnemyManagerTest, ZombieWavesGrowByTenAndCostNothing) {
    Kind(3, 5).hp = 10.0f;
    BeginBudget(10.0, {});
    // Brings forward the zombie timer that BeginBudget puts far off. It is set on the run data
    // because the row has already been read.
    data->penaltyTime = 1.0f;
    std::vector<int> waves;
    int before = 0;
    for (int wave = 1; wave <= 4; ++wave) {
        ASSERT_TRUE(world.StepUntil([&] { return CountKind(3) > before; }, Frames(2.0f))) << "wave " << wave;
        // Measured in the very frame the count rises, so a wave spread over several frames would
        // show up as too small.
        waves.push_back(CountKind(3) - before);
        before = CountKind(3);
        EXPECT_FLOAT_EQ(Living().back()->hp, 10.0f * static_cast<float>(wave)) << "health grows with the waves";
    }
    EXPECT_EQ(waves, (std::vector<int>{10, 20, 30, 40}));
    // The hundred zombies would cost 500 at 5 each; the budget of 10 is untouched.
    EXPECT_DOUBLE_EQ(data->currentRatio, 10.0);
}

TEST_F(EnemyManagerTest, TheStageEndKillsOrHidesTheEnemiesAndStopsTheSpawner) {
    for (const bool cleared : {false, true}) {
        Kind(Cheap, 2);
        BeginBudget(0.0, {Cheap});
        Spawn(Cheap, {0.0f, 5.0f, 0.0f});
        Spawn(Cheap, {1.0f, 5.0f, 0.0f});
        world.Step();
        // Copied before the end of the stage, because a cleared stage takes the dying enemies off
        // the living list while their objects are still to be checked.
        const std::vector<Enemy*> field = Living();
        spawner->GameOver(cleared);
        EXPECT_FALSE(spawner->enabled());
        // On a lost stage the enemies are hidden but neither killed nor removed from the list; on
        // a cleared one they die, leave the list and stay visible.
        EXPECT_EQ(Living().size(), cleared ? 0u : 2u);
        for (Enemy* enemy : field) {
            EXPECT_EQ(enemy->die, cleared);
            EXPECT_EQ(enemy->gameObject()->activeSelf(), cleared) << "dying bodies stay to fade";
        }
        spawner->CheckEnemy();
        for (Enemy* enemy : field)
            EXPECT_FALSE(enemy->gameObject()->activeSelf()) << "the pool's sweep hides every enemy";
    }
}

TEST_F(EnemyManagerTest, ThePoolMakesAnotherEnemyWhenItsFrontIsInUseEvenWithOthersFree) {
    Kind(Cheap, 2);
    BeginBudget(0.0, {Cheap});
    spawner->SetIsCreateMonster(false);
    std::vector<Enemy*> ten;
    // As many enemies as the pool starts with are taken, which uses each one once. The child count
    // stays at its starting value, so none had to be created.
    for (int i = 0; i < EnemyPool::StartCount; ++i)
        ten.push_back(Spawn(Cheap, {0.0f, 5.0f, 0.0f}));
    EXPECT_EQ(pool->transform()->childCount(), EnemyPool::StartCount * 2) << "ten enemies and ten traps";
    // The ring is round again: its front is the first one handed out. All but that one are freed.
    for (std::size_t i = 1; i < ten.size(); ++i) {
        // Dying and being hidden together free an enemy, which leaves nine free ones behind the
        // busy front.
        ten[i]->SetDie();
        ten[i]->gameObject()->SetActive(false);
    }
    Enemy* eleventh = pool->Pop_Enemy();
    EXPECT_EQ(std::find(ten.begin(), ten.end(), eleventh), ten.end());
    EXPECT_EQ(pool->transform()->childCount(), EnemyPool::StartCount * 2 + 1);
    // Only the front is looked at, and it is still the busy one.
    Enemy* twelfth = pool->Pop_Enemy();
    EXPECT_NE(twelfth, eleventh);
    EXPECT_EQ(std::find(ten.begin(), ten.end(), twelfth), ten.end());
    EXPECT_EQ(pool->transform()->childCount(), EnemyPool::StartCount * 2 + 2);
}

TEST_F(EnemyManagerTest, ASpawnedEnemyIsTheLastOfTheLivingList) {
    Kind(Cheap, 2);
    Kind(Boss, 3, true);
    // The stage lists no kinds: SpawnEnemy looks its kind up in the enemy table, not in the
    // spawner's list.
    BeginBudget(0.0, {});
    Spawn(Cheap, {0.0f, 5.0f, 0.0f});
    spawner->SpawnEnemy(Boss, {0.0f, 8.0f, 0.0f});
    ASSERT_FALSE(Living().empty());
    EXPECT_EQ(Living().back()->enemyData.enemyIndex, Boss);
    EXPECT_EQ(Living().back()->MyPosition(), Vector3(0.0f, 8.0f, 0.0f));
    EXPECT_TRUE(Living().back()->gameObject()->activeSelf());
    // A fresh capture, so that just the error of the next call is counted; the fixture's own
    // capture gets it too, hence expectedErrors below.
    engine::LogCapture log;
    spawner->SpawnEnemy(998, {});
    EXPECT_EQ(log.Count(engine::LogType::Error, "enemy kind 998"), 1) << "a kind the table lacks";
    EXPECT_EQ(Living().size(), 2u);
    expectedErrors = 1;
}

TEST_F(EnemyManagerTest, TheTutorialPlacesItsEnemiesOneByOneOnTheGameClock) {
    Kind(0, 1);
    BeginBudget(0.0, {}, StageType::Tutorial);
    spawner->SetIsCreateMonster(false);
    // Asks for three enemies of kind 0, one second apart.
    spawner->TutorialCreateMonster(0, 1.0f, 3);
    EXPECT_EQ(Living().size(), 1u) << "the first at once";
    world.Step(Frames(1.1f));
    EXPECT_EQ(Living().size(), 2u);
    MyTime::SetTimeZero();
    world.Step(Frames(3.0f));
    EXPECT_EQ(Living().size(), 2u);
    MyTime::SetTimeOne();
    // Three seconds would have room for three more enemies, but just one of the three asked for is
    // still due.
    world.Step(Frames(3.0f));
    EXPECT_EQ(Living().size(), 3u) << "and no more than asked";
}

} // namespace

} // namespace battle_EnemyManagerTest
