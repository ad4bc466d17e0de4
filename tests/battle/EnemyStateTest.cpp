#include "EnemyFieldTest.h"

#include <gtest/gtest.h>

namespace battle_EnemyStateTest {

namespace {

using battle::test::EnemyFieldTest;
using battle::test::StandInAttack;
using battle::test::StandInMember;
using engine::Vector3;

class EnemyStateTest : public EnemyFieldTest {
protected:
    // A walker whose one attack is `attack`, due every `delay` sixtieths.
    EnemyData& Attacker(int kind, AttackType attack, float delay) {
        // Handed back by reference, so a test can change the row further before `Begin`, as one
        // rush test does with `hp`.
        EnemyData& row = Kind(kind);
        *row.attackType = {static_cast<int>(attack)};
        *row.attackFrame = {0.1f};
        // 120 is two seconds between attacks, 6 a tenth of a second.
        row.attackDelay = delay;
        return row;
    }
    const EnemyState& States() const { return *pool->enemyState; }
    // Comparing this pointer works because the enemies' machines point at the pool's state objects
    // and not at copies of their own.
    static const State<Enemy>* Current(const Enemy& enemy) { return enemy.stateMachine->GetState(); }
};

TEST_F(EnemyStateTest, AFreshEnemyWalksFromItsFirstFrameAndAttacksOnItsTimer) {
    struct Case {
        StageType type;
        // Both bounds allow one frame of slack: 120 - 108 = 12 makes 11 the shortest season walk,
        // and a tutorial walk without a head start lies between 119 and 121.
        int shortest;
        int longest;
    };
    // Row delay 120 sixtieths: a random head start up to 108 at the spawn and after each attack,
    // except on the tutorial stage, where the timer starts again from 0.
    for (const Case& c : {Case{StageType::Season, 11, 121}, Case{StageType::Tutorial, 119, 121}}) {
        Attacker(0, AttackType::Straight, 120.0f);
        Begin(c.type);
        Enemy* enemy = Spawn(0, {0.0f, 8.0f, 0.0f});
        // Takes away the random head start of the spawn, so the first walk has a known length on
        // both stages.
        enemy->attackDelay = 0.0f;
        EXPECT_EQ(Current(*enemy), &States().wait) << "set directly, with no entry";
        EXPECT_FALSE(enemy->Ani()->GetBool("Move")) << "the wait's entry has not run";
        world.Step();
        EXPECT_EQ(Current(*enemy), &States().walk);
        EXPECT_EQ(enemy->commonState, CommonState::Walk);

        // Starts at 1 because the step that entered the walk has already run. A frame lengthens
        // the current walk if the enemy walked both before and after it; walking only after it
        // opens a new entry.
        std::vector<int> walks{1};
        std::size_t fired = 0;
        for (int frame = 0; frame < Frames(12.0f); ++frame) {
            const bool walking = Current(*enemy) == &States().walk;
            world.Step();
            if (Current(*enemy) == &States().walk) {
                if (walking)
                    ++walks.back();
                else
                    walks.push_back(1);
            }
            if (attacks->fired.size() > fired) {
                ++fired;
                EXPECT_EQ(enemy->commonState, CommonState::Attack);
                EXPECT_EQ(enemy->isAttack, 2) << "fired once, waiting for its animation's end";
            }
        }
        // The first walk ran on a timer set by hand and the last may be cut short by the end of
        // the loop, so three are needed before there is one in between to measure.
        ASSERT_GE(walks.size(), 3u);
        EXPECT_NEAR(walks[0], 120, 1) << "the first timer ran from 0";
        for (std::size_t i = 1; i + 1 < walks.size(); ++i) {
            EXPECT_GE(walks[i], c.shortest) << "walk " << i;
            EXPECT_LE(walks[i], c.longest) << "walk " << i;
        }
        // Each walk but the last was ended by an attack that fired. There can be one shot more if
        // the loop stops before the next walk begins.
        EXPECT_GE(fired, walks.size() - 1);
        EXPECT_EQ(attacks->fired[0].first, AttackType::Straight);
    }
}

TEST_F(EnemyStateTest, AnAttackWaitsWhileItsAnimationIsStillWalking) {
    Attacker(0, AttackType::Straight, 6.0f);
    Begin(StageType::Season);
    Enemy* enemy = Spawn(0, {0.0f, 8.0f, 0.0f});
    // A controller whose attack never leaves the walk.
    auto walkOnly = std::make_shared<engine::AnimatorController>();
    // One looping state and no transitions, so setting `Attack` cannot move the animator off
    // `Walk_1`.
    walkOnly->states.push_back({});
    walkOnly->states.back().name = "Walk_1";
    walkOnly->states.back().loop = true;
    for (const char* name : {"Attack", "AttackSpeed", "Death", "Move", "Jump"}) {
        walkOnly->parameters.push_back({});
        walkOnly->parameters.back().name = name;
        walkOnly->parameters.back().type = std::string(name) == "Attack"        ? engine::AnimatorParameterType::Int
                                           : std::string(name) == "AttackSpeed" ? engine::AnimatorParameterType::Float
                                                                                : engine::AnimatorParameterType::Bool;
    }
    enemy->Ani()->SetRuntimeAnimatorController(walkOnly);
    // The timer is due after 0.1 s, so the 2 s leave plenty of time to fire. `isAttack` still at 0
    // shows that the animation holds the shot back, not the timer.
    world.Step(Frames(2.0f));
    EXPECT_EQ(Current(*enemy), &States().attack);
    EXPECT_EQ(enemy->isAttack, 0);
    EXPECT_TRUE(attacks->fired.empty());
    EXPECT_EQ(enemy->forwardSpeed, 0.0f) << "it stands for the attack";
    EXPECT_TRUE(enemy->GetWarning());
}

TEST_F(EnemyStateTest, ARushRunsAtTheSquadAndAPiercingOnePassesThrough) {
    struct Case {
        AttackType attack;
        bool piercing;
        const char* what;
    };
    for (const Case& c :
         {Case{AttackType::Rush, false, "a rush"}, Case{AttackType::RushPenetrating, true, "a piercing rush"}}) {
        Attacker(0, c.attack, 6.0f);
        Begin(StageType::Season);
        StandInMember* member = StandInMember::Join({0.0f, -3.0f, 0.0f});
        Enemy* enemy = Spawn(0, {0.0f, 3.0f, 0.0f});
        ASSERT_TRUE(world.StepUntil([&] { return Current(*enemy) == &States().rush; }, Frames(2.0f))) << c.what;
        EXPECT_EQ(enemy->isPiercing, c.piercing) << c.what;
        EXPECT_FLOAT_EQ(enemy->speed, 8.5f) << c.what;
        const float y = enemy->MyPosition().y;
        world.Step();
        // (8.5 + 2) / 60 = 0.175 units a frame: the rush speed takes the place of the walking
        // speed of 0.5, while the scroll of 2 still adds to it.
        EXPECT_NEAR(enemy->MyPosition().y, y - (8.5f + 2.0f) / 60.0f, 1e-4f) << c.what << ": on top of the scroll";
        ASSERT_TRUE(world.StepUntil([&] { return !member->touchedBy.empty(); }, Frames(2.0f))) << c.what;
        EXPECT_EQ(member->touchedBy.size(), 1u) << c.what << ": the member is hurt";
        // Half a second tells the two kinds apart: a rush at 10.5 units a second covers 5.25 more
        // units, a walk at 2.5 only 1.25.
        world.Step(Frames(0.5f));
        if (c.piercing) {
            EXPECT_EQ(Current(*enemy), &States().rush) << c.what << ": it keeps going";
            EXPECT_LT(enemy->MyPosition().y, -5.0f) << c.what;
        } else {
            EXPECT_NE(Current(*enemy), &States().rush) << c.what << ": stopped at the squad";
            EXPECT_GT(enemy->MyPosition().y, -4.0f) << c.what;
            EXPECT_EQ(enemy->attackType, AttackType::None) << c.what;
        }
        // True when exactly one of the two holds: the effect shows for the plain rush and stays
        // off for the piercing one.
        EXPECT_TRUE(member->knockBackEffect->activeSelf() != c.piercing) << c.what;
    }
}

TEST_F(EnemyStateTest, ARushWithoutATargetGivesUpAndAHitCutsOneOff) {
    // Enough health to outlive the 10 damage fired later, so the rush ends because of the hit and
    // not because of a death.
    Attacker(0, AttackType::Rush, 6.0f).hp = 1000.0f;
    Begin(StageType::Season);
    Enemy* enemy = Spawn(0, {0.0f, 3.0f, 0.0f});
    // No member in range: the rush ends at its entry, back to walking.
    ASSERT_TRUE(world.StepUntil([&] { return !attacks->fired.empty() || enemy->attackType == AttackType::Rush; },
                                Frames(1.0f)));
    // Waited for only after the rush was seen to be chosen; an attack type that is still `None`
    // before the first attack would otherwise pass here at once.
    ASSERT_TRUE(world.StepUntil([&] { return enemy->attackType == AttackType::None; }, Frames(2.0f)));
    EXPECT_NE(Current(*enemy), &States().rush);
    EXPECT_EQ(enemy->forwardSpeed, 0.5f) << "movement back";

    StandInMember::Join({0.0f, -4.0f, 0.0f});
    ASSERT_TRUE(world.StepUntil([&] { return Current(*enemy) == &States().rush; }, Frames(3.0f)));
    StandInAttack::Fire(enemy->MyPosition() + Vector3(0.0f, 0.25f, 0.0f), 10.0f);
    world.Step();
    EXPECT_NE(Current(*enemy), &States().rush) << "a hit cuts the rush off";
    EXPECT_FLOAT_EQ(enemy->hp, 990.0f);
}

TEST_F(EnemyStateTest, AReflectionHoldsItsShieldUpForOnePlayOfItsAnimation) {
    Attacker(0, AttackType::Reflection, 6.0f);
    Begin(StageType::Season);
    Enemy* enemy = Spawn(0, {0.0f, 8.0f, 0.0f});
    engine::GameObject* shield = enemy->effectObjs->GetChild(1)->gameObject();
    ASSERT_TRUE(world.StepUntil([&] { return Current(*enemy) == &States().reflectionAttack; }, Frames(2.0f)));
    EXPECT_TRUE(shield->activeSelf());
    EXPECT_TRUE(enemy->isReflection);
    EXPECT_EQ(enemy->forwardSpeed, 0.0f);
    int frames = 0;
    // The cap of 120 frames turns a reflection that never ends into a failure of the upper bound
    // below instead of an endless loop.
    while (Current(*enemy) == &States().reflectionAttack && frames < 120) {
        world.Step();
        ++frames;
    }
    EXPECT_GT(frames, 30) << "until the animation is nearly through";
    EXPECT_LT(frames, 70);
    EXPECT_FALSE(shield->activeSelf());
    EXPECT_FALSE(enemy->isReflection);
    EXPECT_EQ(enemy->forwardSpeed, 0.5f);
}

TEST_F(EnemyStateTest, RequestsOutsideTheTablesChangeNothingAndARepeatedRequestStartsTheStateAgain) {
    Kind(0);
    Begin(StageType::Season);
    Enemy* enemy = Spawn(0, {0.0f, 8.0f, 0.0f});
    world.Step();
    // Such a request must be dropped before `commonState` is written, or the field and the state
    // machine would disagree.
    enemy->SetState(5);
    enemy->SetState(-7);
    EXPECT_EQ(Current(*enemy), &States().walk);
    EXPECT_EQ(enemy->commonState, CommonState::Walk);
    enemy->SetState(CommonState::Idle);
    // Cleared by hand so that only a second run of the entry can set it; otherwise the value left
    // by the first run would pass the check.
    enemy->Ani()->SetBool("Move", false);
    enemy->SetState(CommonState::Idle);
    EXPECT_TRUE(enemy->Ani()->GetBool("Move")) << "the wait's entry ran again";
    EXPECT_EQ(enemy->Ani()->GetInteger("Attack"), 0);

    // A second status hit restarts the 2 s.
    enemy->statusNum = 1;
    enemy->SetState(CommonState::CrowdControl);
    world.Step(Frames(1.5f));
    enemy->SetState(CommonState::CrowdControl);
    // This ends 3 s after the first hit but 1.5 s after the second, so a timer that had not
    // restarted would be over. The 0.6 s that follow bring it to 2.1 s, just past its end.
    world.Step(Frames(1.5f));
    EXPECT_EQ(Current(*enemy), &States().crowdControl);
    world.Step(Frames(0.6f));
    EXPECT_EQ(Current(*enemy), &States().walk);
    EXPECT_FALSE(enemy->isFreezing);
}

} // namespace

} // namespace battle_EnemyStateTest
