/*
 * Checks what becomes of an enemy's health, movement, target and warning colour under stage rules,
 * hits, contacts and walls. A test sets its rows with `Kind`, begins a stage, spawns and then
 * steps the world, often writing fields or positions directly to reach a situation without waiting
 * for it. Walking and scrolling both carry an enemy down, by 0.5 and 2 units a second unless a
 * test changes them, so tests that need a still enemy set both to 0. The random source and game
 * time are shared beyond one enemy, so the tests that script or stop them put them back.
 */
#include "EnemyFieldTest.h"

#include "battle/enemy/EnemyJump.h"
#include "common/UserData.h"

#include <gtest/gtest.h>

namespace battle_EnemyTest {

namespace {

using battle::test::EnemyFieldTest;
using battle::test::StandInAttack;
using battle::test::StandInMember;
using engine::Vector3;

// The length of one `world.Step` in seconds. A speed times `Frame` is the distance of one step:
// 2.5 units a second give about 0.0417.
constexpr float Frame = 1.0f / 60.0f;

using EnemyTest = EnemyFieldTest;

TEST_F(EnemyTest, HealthGrowsWithTheCampaignStageAndTheZombieWave) {
    Kind(1).hp = 100.0f;
    Kind(3).hp = 50.0f;
    Kind(25, 10, true).hp = 1000.0f;
    BeginCampaign(10);
    // 100 x (1 + 0.03 x 10) = 130.
    EXPECT_NEAR(Spawn(1, {0.0f, 5.0f, 0.0f})->hp, 130.0f, 1e-3f) << "3 % a campaign stage";
    Enemy* zombie = Spawn(3, {2.0f, 5.0f, 0.0f});
    EXPECT_EQ(zombie->hp, 0.0f) << "a zombie before the first wave has no health";
    world.Step();
    StandInAttack::Fire(zombie->MyPosition() + Vector3(0.0f, 0.25f, 0.0f), 1.0f);
    world.Step();
    EXPECT_TRUE(zombie->die) << "and dies from the first hit";

    struct Case {
        // Stage 4 gets the bonus and stage 5 does not, so the fifth stages are counted from 0.
        // Stage 4 gives 1.12 x 1.04 x 2 x 1.5 = 3.4944, or 3494.4 health; stage 5 gives 1.15 x
        // 1.05 x 2 = 2.415, or 2415.
        int stage;
        float factor;
        float scale;
    };
    // The campaign boss: x (1 + 0.03 s) x (1 + 0.01 s) x 2, and x 1.5 and drawn 1.2 larger on every fifth stage.
    for (const Case& c : {Case{4, 1.12f * 1.04f * 2.0f * 1.5f, 1.2f}, Case{5, 1.15f * 1.05f * 2.0f, 1.0f}}) {
        BeginCampaign(c.stage);
        Enemy* boss = Spawn(25, {0.0f, 8.0f, 0.0f});
        boss->MainTargetBoss();
        EXPECT_NEAR(boss->hp, 1000.0f * c.factor, 0.05f) << "stage " << c.stage;
        // The maximum has to be raised along with the health, or the boss would not start at full
        // health.
        EXPECT_EQ(boss->maxHp, boss->hp);
        EXPECT_FLOAT_EQ(boss->_spriteRenderer->transform()->localScale().x, c.scale) << "stage " << c.stage;
        // The collider grows with the drawing: 0.375 x 3 x 1.2 = 1.35 on stage 4, and 1.125 on
        // stage 5.
        EXPECT_FLOAT_EQ(boss->_circleCollider->radius, 0.375f * 3.0f * c.scale) << "stage " << c.stage;
        EXPECT_TRUE(boss->isMainBoss);
        EXPECT_TRUE(boss->myhp->GetChild(1)->gameObject()->activeSelf()) << "the stage-boss marker";
    }
}

TEST_F(EnemyTest, AKnockBackPushesUpForATenthOfASecondAtMost) {
    struct Case {
        int colSize;
        // 180 x 0.01 x 0.3 = 0.54; divided by 10 for size 2 this is 0.054, and by 5 for size 1 it
        // is 0.108. Counting low sizes as 1 avoids a division by zero at 0 and a reversed push at
        // -3.
        float firstStep;
    };
    // 180 x 0.01 x 0.3 / (size x 5); a size of 0 or less counts as 1.
    for (const Case& c : {Case{2, 0.054f}, Case{1, 0.108f}, Case{0, 0.108f}, Case{-3, 0.108f}}) {
        Kind(1).colSize = c.colSize;
        Begin(StageType::Season);
        Enemy* enemy = Spawn(1, {0.0f, 3.0f, 0.0f});
        world.Step();
        const Vector3 before = enemy->MyPosition();
        // The y of -1 still sends the enemy up, while x keeps its sign and moves it half as far
        // sideways. No walk or scroll is taken off in that step.
        enemy->SetKnockBack(180.0f, {0.5f, -1.0f, 0.0f});
        world.Step();
        EXPECT_NEAR(enemy->MyPosition().y - before.y, c.firstStep, 1e-5f) << "size " << c.colSize;
        EXPECT_NEAR(enemy->MyPosition().x - before.x, 0.5f * c.firstStep, 1e-5f) << "size " << c.colSize;
        int frames = 1;
        // A tenth of a second is 6 steps, including the one already taken. The limit of 60 only
        // ends the loop if `kbOn` never clears.
        while (enemy->kbOn && frames < 60) {
            world.Step();
            ++frames;
        }
        EXPECT_LE(frames, 6) << "size " << c.colSize;
        // The knock-back held the scroll; the walk and scroll are back.
        const float y = enemy->MyPosition().y;
        world.Step();
        EXPECT_NEAR(enemy->MyPosition().y, y - 2.5f * Frame, 1e-4f) << "size " << c.colSize;
    }
}

TEST_F(EnemyTest, ABodyContactPushesTheEnemyBackAndTurnsItLeft) {
    Kind(1).moveType = MoveType::Side;
    Kind(30, 10, true);
    Begin(StageType::Season);
    StandInMember* member = StandInMember::Join({0.0f, -5.0f, 0.0f});
    Enemy* enemy = Spawn(1, {0.0f, -5.2f, 0.0f});
    world.Step();
    EXPECT_TRUE(member->touchedBy.empty()) << "only rushers and bosses hurt on contact";
    EXPECT_TRUE(member->knockBackEffect->activeSelf());
    // Either is enough, since the push may have been started in this step without having moved the
    // enemy yet.
    EXPECT_TRUE(enemy->kbOn || enemy->MyPosition().y > -5.2f);
    EXPECT_EQ(enemy->multiMinus, -1.0f);
    EXPECT_LT(enemy->sideDir.x, 0.0f);
    EXPECT_EQ(enemy->commonState, CommonState::Walk) << "sent to Idle, walking again";

    // Well away from the first pair, so this member's contacts come from the boss alone.
    StandInMember* other = StandInMember::Join({2.0f, 0.0f, 0.0f});
    Enemy* boss = Spawn(30, {2.0f, -0.8f, 0.0f});
    world.Step();
    EXPECT_EQ(other->touchedBy.size(), 1u) << "a boss hurts the member";
    EXPECT_TRUE(boss->isJump) << "and jumps away";
}

TEST_F(EnemyTest, ABossBelowItsJumpLineJumpsBackUpAndCannotBeHitUntilItLands) {
    // Kind 31 jumps back up below y -5.
    Kind(31, 10, true).forwardSpeed = 0.0f;
    Begin(StageType::Season);
    data->scrollSpeed = 0.0f;
    Enemy* boss = Spawn(31, {1.0f, -4.9f, 0.0f});
    world.Step();
    EXPECT_FALSE(boss->isJump) << "not above its line";
    // Written directly and not through `SetState`, so no state entry runs. The decision to jump
    // depends on these fields: changing the attack from `Straight` to `Rush` is enough to let it
    // happen.
    boss->commonState = CommonState::Attack;
    boss->attackType = AttackType::Straight;
    boss->transform()->SetPosition({1.0f, -5.2f, 0.0f});
    world.Step();
    EXPECT_FALSE(boss->isJump) << "not while it fires an attack other than a rush";
    boss->attackType = AttackType::Rush;
    // The jump draws two numbers in this order: the landing x of -3, then the 1.4 added to its
    // speed. The usual source is put back before the assertion, which could leave the test early.
    Script({-3.0, 1.4});
    world.Step();
    engine::Random::ResetSource();
    ASSERT_TRUE(boss->isJump);
    EXPECT_EQ(boss->stateMachine->GetState(), &pool->enemyState->jump);
    EXPECT_FALSE(boss->_circleCollider->enabled());
    EXPECT_TRUE(boss->enemyJump->enabled());
    // The way from the take-off to the landing point. Half its length plus 1.4 is the speed, so at
    // a steady pace a flight of any length takes under 2 s, well within the 300 steps allowed
    // below.
    const Vector3 toward = Vector3(-3.0f, Enemy::LandingUpYpos, 0.0f) - Vector3(1.0f, -5.2f, 0.0f);
    EXPECT_NEAR(boss->moveDir.x, toward.normalized().x, 1e-4f);
    EXPECT_NEAR(boss->forwardSpeed, 0.5f * toward.magnitude() + 1.4f, 1e-3f);

    StandInAttack* shot = StandInAttack::Fire(boss->MyPosition() + Vector3(0.0f, 0.75f, 0.0f), 10.0f);
    world.Step();
    EXPECT_TRUE(shot->hits.empty()) << "a jumping boss cannot be hit";
    EXPECT_TRUE(world.StepUntil([&] { return !boss->isJump; }, 300));
    // Landing has to undo everything the jump changed. A collider left off would keep the boss
    // from being hit, and a leftover jump speed would keep it moving although its row says 0.
    EXPECT_TRUE(boss->_circleCollider->enabled());
    EXPECT_FALSE(boss->enemyJump->enabled());
    EXPECT_EQ(boss->_spriteRenderer->transform()->localPosition(), Vector3::zero) << "the body is back on the ground";
    EXPECT_EQ(boss->moveDir, Vector3::down);
    EXPECT_EQ(boss->forwardSpeed, 0.0f);
    world.Step();
    EXPECT_EQ(boss->commonState, CommonState::Walk);
}

TEST_F(EnemyTest, TheTargetIsTheMemberNearestInYInsideTheConeAndTheFirstOnATie) {
    // 600 in the row is a range of 6 units.
    Kind(1).bulletLength = 600.0f;
    Begin(StageType::Season);
    Enemy* enemy = Spawn(1, {0.0f, 2.0f, 0.0f});
    world.Step();
    struct Case {
        std::vector<Vector3> members;
        int target;
        const char* what;
    };
    // Positions are written as if the enemy stood at (0, 2). The tie is 4 against 4 in y, the next
    // case 5 against 3. (5, 1.5) is within 6 units but about 84 degrees off straight down; (0,
    // -4.5) is straight down but 6.5 away. Each of those two therefore fails on one condition
    // alone.
    const Case cases[] = {
        {{{-1.0f, -2.0f, 0.0f}, {1.0f, -2.0f, 0.0f}}, 0, "two at the same distance in y: the first"},
        {{{1.0f, -3.0f, 0.0f}, {-0.5f, -1.0f, 0.0f}}, 1, "the nearer in y"},
        {{{5.0f, 1.5f, 0.0f}}, -1, "outside the 60.5-degree cone"},
        {{{0.0f, -4.5f, 0.0f}}, -1, "outside the range of 6"},
        {{}, -1, "no squad"},
    };
    for (const Case& c : cases) {
        // Members of earlier cases would otherwise still be candidates for the target.
        UnitManager::Instance().players.clear();
        std::vector<StandInMember*> members;
        for (const Vector3& at : c.members)
            members.push_back(StandInMember::Join(at + Vector3(20.0f, 0.0f, 0.0f)));
        // Placed well away first so no body contact happens; then moved into place.
        for (std::size_t i = 0; i < members.size(); ++i)
            members[i]->transform()->SetPosition(c.members[i] + enemy->MyPosition() - Vector3(0.0f, 2.0f, 0.0f));
        // Called without a step, so the enemy stays put between cases. The cases without a target
        // come after cases with one, so a zero `shootTarget` also shows that an old aim is
        // cleared.
        enemy->FindTarget();
        if (c.target < 0) {
            EXPECT_EQ(enemy->shootTarget, Vector3::zero) << c.what;
        } else {
            const Vector3 from = members[static_cast<std::size_t>(c.target)]->MyPosition();
            // The direction runs from the member to the enemy, not the other way round.
            EXPECT_EQ(enemy->shootTarget, (enemy->MyPosition() - from).normalized()) << c.what;
        }
        for (StandInMember* member : members)
            member->gameObject()->SetActive(false);
    }
}

TEST_F(EnemyTest, ASideWalkerTurnsAtTheWallAndAfterItsRange) {
    EnemyData& row = Kind(1);
    row.moveType = MoveType::Side;
    row.forwardSpeed = 0.0f;
    // 60 in the row is 0.6 units of side travel between turns.
    row.sideRange = 60.0f;
    Begin(StageType::Season);
    data->scrollSpeed = 0.0f;
    Enemy* enemy = Spawn(1, {3.96f, 5.0f, 0.0f});
    world.Step();
    EXPECT_EQ(enemy->multiMinus, -1.0f) << "the right wall's right vector points left";
    EXPECT_FLOAT_EQ(enemy->sideDir.x, -0.5f);
    EXPECT_LT(enemy->MyPosition().x, 3.96f) << "it turned at once";
    // Out of the wall's reach, a turn comes after every 0.6 units: the first one keeps it going left
    // (the wall set the sign), the next one turns it right.
    std::vector<float> turns;
    for (int frame = 0; frame < Frames(6.0f); ++frame) {
        const float sideDis = enemy->sideDis;
        world.Step();
        // `sideDis` adds up the side travel and drops to 0 at a turn, so a change from non-zero to
        // 0 marks one. The second condition leaves out steps in which it simply stays 0.
        if (enemy->sideDis == 0.0f && sideDis != 0.0f) turns.push_back(enemy->MyPosition().x);
    }
    ASSERT_GE(turns.size(), 3u);
    EXPECT_NEAR(turns[1] - turns[0], -0.6f, 0.02f);
    EXPECT_NEAR(turns[2] - turns[1], 0.6f, 0.02f) << "then back right";
}

TEST_F(EnemyTest, TargetWalkersFollowTheSquadAndTheMagnetPullsOnEngineTime) {
    Kind(1).moveType = MoveType::Target;
    Begin(StageType::Season);
    Enemy* enemy = Spawn(1, {0.0f, 6.0f, 0.0f});
    world.Step();
    const float x = enemy->MyPosition().x;
    world.Step();
    EXPECT_NEAR(enemy->MyPosition().x, x, 1e-5f) << "up, with no squad: no side step";
    StandInMember::Join({3.0f, 6.0f - 4.0f, 0.0f});
    world.Step();
    EXPECT_GT(enemy->MyPosition().x, x) << "towards the member";

    // Game time stands still, yet the pull moves the enemy by a full step of 2.5 / 60, about
    // 0.0417 units. Game time is global, so it has to be set running again at the end.
    MyTime::SetTimeZero();
    const Vector3 before = enemy->MyPosition();
    enemy->Magnetic(before + Vector3(0.0f, -3.0f, 0.0f));
    EXPECT_NEAR(enemy->MyPosition().y, before.y - Frame * (2.0f + 0.5f), 1e-5f);
    MyTime::SetTimeOne();
}

TEST_F(EnemyTest, TheBlizzardAuraSlowsTheSquadUntilItIsHitAndReturnsThreeSecondsAfterTheLastHit) {
    // Enough health to survive both hits, because a death would end the aura too and hide what the
    // timer does.
    Kind(8).hp = 1000.0f;
    Begin(StageType::Season);
    Enemy* enemy = Spawn(8, {0.0f, 6.0f, 0.0f});
    EXPECT_EQ(data->blizzardMonsterCount, 1);
    EXPECT_TRUE(enemy->effectObjs->GetChild(2)->gameObject()->activeSelf());
    world.Step();
    // After the second round 3 s have passed since the first hit but only 1.5 s since the second,
    // so a count still at 0 fits a wait that starts again with each hit.
    for (int hit = 0; hit < 2; ++hit) {
        StandInAttack::Fire(enemy->MyPosition() + Vector3(0.0f, 0.25f, 0.0f), 1.0f);
        world.Step(Frames(1.5f));
        EXPECT_EQ(data->blizzardMonsterCount, 0) << "hit " << hit;
        EXPECT_FALSE(enemy->isBlizard);
    }
    MyTime::SetTimeZero();
    // 1.5 s + 1.6 s = 3.1 s since the last hit. The second part passes with game time stopped,
    // where a timer on game time would be stuck at 1.5 s.
    world.Step(Frames(1.6f));
    EXPECT_TRUE(enemy->isBlizard) << "3 s of engine time after the last hit";
    EXPECT_EQ(data->blizzardMonsterCount, 1);
    EXPECT_TRUE(enemy->effectObjs->GetChild(2)->gameObject()->activeSelf());
    MyTime::SetTimeOne();
}

TEST_F(EnemyTest, ABlizzardThatLeavesTheFieldOrFallsAtTheEndTakesItsSlowDownWithIt) {
    Kind(8).hp = 1000.0f;
    Kind(34).hp = 1000.0f;
    Begin(StageType::Season);
    GameStatic::isPlayGame = true;
    spawner->SetIsCreateMonster(false);
    // Walk and scroll take it 2.5 x 0.5 = 1.25 units down in the half second below, which is
    // enough to cross the lower edge from here.
    Enemy* walker = Spawn(8, {0.0f, -13.9f, 0.0f});
    Enemy* staying = Spawn(34, {1.0f, 6.0f, 0.0f});
    ASSERT_EQ(data->blizzardMonsterCount, 2);
    world.Step(Frames(0.5f));
    ASSERT_TRUE(walker->die) << "it walked off below the field";
    EXPECT_FALSE(walker->isBlizard);
    EXPECT_FALSE(walker->effectObjs->GetChild(2)->gameObject()->activeSelf());
    EXPECT_EQ(data->blizzardMonsterCount, 1) << "the other blizzard still slows the squad";
    // One blizzard is enough to hold the side speed at 0.3 of its normal value; the full speed
    // comes back when the count reaches 0.
    EXPECT_FLOAT_EQ(data->sideSpeed, 0.3f * data->currentSideSpeed);

    // The end of the game kills the enemy still on the field, and that death must lower the count
    // as well, or the squad would stay slow with no blizzard left.
    spawner->GameOver(true);
    EXPECT_TRUE(staying->die);
    EXPECT_EQ(data->blizzardMonsterCount, 0);
    EXPECT_FLOAT_EQ(data->sideSpeed, data->currentSideSpeed);
}

TEST_F(EnemyTest, BossesAndCloseAttackersTurnRedBelowTheMiddleOfTheField) {
    Kind(6);
    Kind(1);
    Kind(30, 10, true).forwardSpeed = 0.0f;
    Begin(StageType::Season);
    GameStatic::isPlayGame = true;
    spawner->SetIsCreateMonster(false);
    // The boss, which has no walking speed, now stays at y 1 until it is moved. The other two
    // still walk, but only further below the middle.
    data->scrollSpeed = 0.0f;
    Enemy* rusher = Spawn(6, {-2.0f, -0.5f, 0.0f});
    Enemy* walker = Spawn(1, {0.0f, -0.5f, 0.0f});
    Enemy* boss = Spawn(30, {2.0f, 1.0f, 0.0f});
    world.Step(Frames(0.5f));
    EXPECT_TRUE(rusher->GetWarning());
    EXPECT_NEAR(rusher->_spriteRenderer->color.g, 0.5f, 0.05f) << "the red blends in over 1 s";
    // It stands at the same height as the rusher, so the kind alone makes the difference.
    EXPECT_FALSE(walker->GetWarning());
    EXPECT_EQ(walker->_spriteRenderer->color, engine::Color::white);
    EXPECT_FALSE(boss->GetWarning());
    // 1.1 s in all, just past the end of the blend. Green falls from 1 for white to 0 for red,
    // which is why half a second gave 0.5.
    world.Step(Frames(0.6f));
    EXPECT_EQ(rusher->_spriteRenderer->color, engine::Color::red);
    // It walks on at 0.5 units a second, so 0.25 s take it from 1 to 0.875, still above the middle
    // while the red goes.
    rusher->transform()->SetPosition({-2.0f, 1.0f, 0.0f});
    world.Step(Frames(0.25f));
    EXPECT_FALSE(rusher->GetWarning());
    EXPECT_EQ(rusher->_spriteRenderer->color, engine::Color::white) << "white again within 0.2 s";
    boss->transform()->SetPosition({2.0f, -0.2f, 0.0f});
    world.Step();
    EXPECT_TRUE(boss->GetWarning());
    // 0.4 x 3 + 0.6 = 1.8 above the boss, which puts the bar at y 1.6.
    EXPECT_NEAR(boss->myhp->position().y, -0.2f + 0.4f * 3.0f + 0.6f, 1e-4f) << "its bar above it";
}

} // namespace

} // namespace battle_EnemyTest
