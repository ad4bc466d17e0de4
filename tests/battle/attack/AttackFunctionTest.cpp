/*
 * Runs every kind of attack motion in a stepped world and checks its path, its timing and how it
 * ends. A test gives a squad member, enemy or trap its stats, launches an attack and steps the
 * world, reading position, angle, scale and state from the attack object. Single shots come
 * straight from CreateAttack, while SetAttack is used where the launch itself matters, as for
 * units that hide or shots that come in groups. Many attacks also change their owner, so the tests
 * check that the owner is shown again or free to attack once the attack is over.
 */
#include "AttackTest.h"

#include "battle/attack/AttackFunction.h"

#include <cmath>

namespace battle_attack_AttackFunctionTest {

namespace {

using attack::test::AttackTest;
using attack::test::LastAttack;
using engine::Vector3;

// Thirty squad images: the telekinesis orbs fire image 29.
class AttackFunctionTest : public AttackTest {
protected:
    AttackFunctionTest() : AttackTest(30) {}

    // A squad member whose shots have that speed stat.
    Player* Speedy(float speed, Vector3 at = {0.0f, -5.0f, 0.0f}) {
        Player* member = Member(at);
        // Index 4 of the applied stats is the speed. Some tests overwrite further entries
        // afterwards, and they do so before firing, because an attack takes its values when it is
        // created.
        member->applyStats[4] = speed;
        member->playerData.attackPosition = {};
        return member;
    }
    // Returns the new attack directly. Tests that launch through SetAttack get no pointer back and
    // look the attack up with LastAttack or Flying.
    Attack* Fire(AttackType type, Player& member, Vector3 dir = Vector3::up) {
        return manager->CreateAttack(type, member, dir, false, false);
    }
    // Steps until `done` or `seconds`; the seconds it took, -1 when it did not happen.
    float SecondsUntil(const std::function<bool()>& done, float seconds) {
        float passed = 0.0f;
        const float step = world.engine().GetFixedStep();
        while (passed <= seconds) {
            // The condition is tested before each step, so one that already holds gives 0. Callers
            // that expect something to take time therefore check for a result above 0, which also
            // rules out the -1.
            if (done()) return passed;
            world.Step();
            passed += step;
        }
        return -1.0f;
    }
};

TEST_F(AttackFunctionTest, StraightShotsClimbAgainstTheScrollAndFallWithIt) {
    const struct Case {
        const char* what;
        AttackType type;
        bool isEnemy;
        Vector3 dir;
        Vector3 perSecond;
    } cases[]{
        {"squad shot", AttackType::Straight, false, {0.5f, 1.0f, 0.0f}, {0.5f * 12.0f, 8.0f, 0.0f}},
        {"enemy shot", AttackType::Straight, true, {0.5f, 1.0f, 0.0f}, {-0.5f * 7.0f, -7.0f, 0.0f}},
        {"squad meteor", AttackType::Meteor, false, Vector3::up, {0.0f, -12.0f, 0.0f}},
        {"trap side shot", AttackType::TrapArrow, true, Vector3::right, {-7.0f, -2.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Attack* shot = nullptr;
        if (c.isEnemy) {
            Enemy* enemy = Shooter();
            shot = manager->CreateAttack(c.type, *enemy, c.dir, true, false);
        } else {
            shot = Fire(c.type, *Speedy(10.0f), c.dir);
        }
        const Vector3 from = shot->transform()->position();
        world.Step(30);
        const Vector3 moved = shot->transform()->position() - from;
        // 30 frames are half a second, so the expected speeds are halved: the squad shot moves 0.5
        // * 12 * 0.5 = 3 units sideways and 8 * 0.5 = 4 up.
        EXPECT_NEAR(moved.x, c.perSecond.x * 0.5f, 1e-3f) << c.what;
        EXPECT_NEAR(moved.y, c.perSecond.y * 0.5f, 1e-3f) << c.what;
        shot->ActiveOff(0);
    }
}

TEST_F(AttackFunctionTest, WhereNoBattleRunsShotsFlyAgainstTheNormalScrollAndLeaveNoRunStateBehind) {
    engine::Destroy(data->gameObject());
    // The step lets the removal of the run data take effect before the shot is made.
    world.Step();
    Attack* shot = Fire(AttackType::Straight, *Speedy(10.0f));
    const Vector3 from = shot->transform()->position();
    world.Step(30);
    EXPECT_NEAR(shot->transform()->position().y - from.y, (10.0f - InGameData::NormalScrollSpeed) * 0.5f, 1e-3f);
    EXPECT_EQ(engine::FindObjectOfType<InGameData>(true), nullptr);
}

TEST_F(AttackFunctionTest, FlightTimeMotionsWithoutSpeedEndAtOnce) {
    for (const AttackType type : {AttackType::Straight, AttackType::Meteor, AttackType::GuidedMissile}) {
        Attack* shot = Fire(type, *Speedy(0.0f));
        // A speed of 0 gives a flight time of 0 rather than an endless one, so the first step
        // already ends the shot.
        EXPECT_FLOAT_EQ(shot->lifeTime, 0.0f);
        world.Step();
        EXPECT_FALSE(Flies(*shot)) << static_cast<int>(type);
    }
    // Swings, shields, orbits, a skill on the unit and a fire road keep no flight time.
    for (const AttackType type : {AttackType::Mace, AttackType::TwohandedSword, AttackType::Shield,
                                  AttackType::CircleAttack, AttackType::ActiveSkille, AttackType::FireRoad}) {
        Attack* held = Fire(type, *Speedy(0.0f));
        world.Step(10);
        EXPECT_TRUE(Flies(*held)) << static_cast<int>(type);
    }
}

TEST_F(AttackFunctionTest, AMaceTurnsEverySixSecondsAtSpeedOneAndTakesItsReachAfterEachTurn) {
    // A data range of 100 and a range buff of 0.
    Player* member = Speedy(1.0f);
    member->applyStats[1] = 100.0f;
    buffs->buffRange = 0.0f;
    Attack* mace = Fire(AttackType::Mace, *member);
    engine::Transform* head = mace->transform()->GetChild(0);
    world.Step(30);
    EXPECT_NEAR(mace->angle, 30.0f, 0.01f) << "60 degrees a second";
    EXPECT_NEAR(mace->transform()->eulerAngles().z, 330.0f, 0.01f) << "clockwise";
    // The head's local height turns positive only when the first full turn is over and the reach
    // is applied. Half a second has already been stepped, which is why 0.5 is added before
    // comparing with 6.
    const float turn = SecondsUntil([&] { return head->localPosition().y > 0.0f; }, 7.0f);
    EXPECT_NEAR(turn + 0.5f, 6.0f, 0.02f);
    EXPECT_NEAR(head->localPosition().y, 1.815f, 0.001f);
    EXPECT_NEAR(mace->_collider2D->offset.y, 1.815f, 0.001f);
    // The angle starts over after the full turn. One frame adds 1 degree, so up to that much may
    // already be on it.
    EXPECT_NEAR(mace->angle, 0.0f, 1.01f);
    EXPECT_EQ(mace->transform()->position(), member->transform()->GetChild(1)->position());
    // Child 1 of the member is its attack point. The mace follows its position and ends when it is
    // hidden.
    member->transform()->GetChild(1)->gameObject()->SetActive(false);
    world.Step();
    EXPECT_FALSE(Flies(*mace)) << "it turns as long as the attack point shows";
}

TEST_F(AttackFunctionTest, ATwoHandedSwordEndsAfterSixSecondsAtSpeedOneAndFreesItsOwner) {
    Player* member = Speedy(1.0f);
    // Raised by hand, so that the end of the sword has a flag to clear. While it stays up the
    // owner counts as still busy with this attack.
    member->onceAttack = true;
    Attack* sword = Fire(AttackType::TwohandedSword, *member);
    const float swung = SecondsUntil([&] { return !Flies(*sword); }, 7.0f);
    EXPECT_NEAR(swung, 6.0f, 0.02f);
    EXPECT_FALSE(member->onceAttack);
    EXPECT_FLOAT_EQ(sword->angle, 0.0f);
}

TEST_F(AttackFunctionTest, WhileTheClockIsHeldOnlyTheOrbitAndTheGroupReleaseRunOn) {
    Player* member = Speedy(6.0f);
    Attack* straight = Fire(AttackType::Straight, *member);
    Attack* mace = Fire(AttackType::Mace, *member);
    Attack* orbit = Fire(AttackType::CircleAttack, *member);
    Foe({2.0f, 3.0f, 0.0f});
    Attack* waiting = Fire(AttackType::MultiAttack, *member);
    MyTime::SetTimeZero();
    const Vector3 straightAt = straight->transform()->position();
    const float maceAngle = mace->angle;
    // The release is started by hand because the waiting shot was created singly. It waits a
    // second of frame time, which 30 and then 31 steps pass by one frame even though the game
    // clock stands still.
    manager->multiAttackManager->StartCoroutine(manager->multiAttackManager->MultiOn());
    world.Step(30);
    EXPECT_EQ(straight->transform()->position(), straightAt);
    EXPECT_FLOAT_EQ(mace->angle, maceAngle);
    EXPECT_GT(orbit->angle, 0.0f) << "the orbit turns by frame time";
    EXPECT_EQ(orbit->transform()->parent(), circle->circleCenterObject.get());
    world.Step(31);
    EXPECT_TRUE(manager->multiAttackManager->multiList.empty()) << "released after a second of frame time";
    MyTime::SetTimeOne();
    const Vector3 waitedAt = waiting->transform()->position();
    world.Step(2);
    EXPECT_NE(waiting->transform()->position(), waitedAt) << "it flies once the clock runs";
}

TEST_F(AttackFunctionTest, AShieldGrowsToItsTargetScaleHoldsAndShrinksAway) {
    Player* member = Speedy(1.0f);
    member->applyStats[0] = 65.0f;
    member->onceAttack = true;
    Attack* shield = Fire(AttackType::Shield, *member);
    EXPECT_FLOAT_EQ(shield->maxAngle, 1.6f);
    EXPECT_TRUE(shield->piercingOn);
    const float grown = SecondsUntil([&] { return !shield->onOffAttack; }, 3.0f);
    EXPECT_GT(grown, 0.0f);
    const float scale = shield->transform()->localScale().x;
    // The step that crosses the target is not trimmed back, so the final scale lies slightly above
    // 1.6.
    EXPECT_GT(scale, 1.6f);
    EXPECT_LT(scale, 1.6f + 0.02f);
    // The value is already negative here although the shield still holds its scale for the next 20
    // frames; the shrinking comes after that.
    EXPECT_FLOAT_EQ(shield->multiValue, -3.0f);
    world.Step(20);
    EXPECT_FLOAT_EQ(shield->transform()->localScale().x, scale) << "it holds";
    EXPECT_EQ(shield->transform()->position(), member->transform()->GetChild(1)->position());
    EXPECT_GT(SecondsUntil([&] { return !Flies(*shield); }, 5.0f), 0.0f);
    EXPECT_LT(shield->transform()->localScale().x, 0.1f);
    EXPECT_FALSE(member->onceAttack);
}

TEST_F(AttackFunctionTest, ABatterShowsItsHitsWithShrinkingStepsAndComesBack) {
    // The last two gaps between hits differ by less than 0.015 s, which a frame of a sixtieth
    // could not tell apart, so this test steps by 0.002 s.
    world.engine().SetFixedStep(0.002f);
    Player* member = Speedy(1.0f);
    Foe({1.0f, 4.0f, 0.0f});
    manager->SetAttack(AttackType::DashingBatter, *member, false, false);
    Attack* batter = LastAttack(*member);
    ASSERT_NE(batter, nullptr);
    EXPECT_FALSE(Shown(*member));
    std::vector<float> hits;
    float passed = 0.0f;
    while (passed < 3.0f && Flies(*batter)) {
        world.Step();
        passed += 0.002f;
        int shown = 0;
        for (int child = 1; child <= 6; ++child)
            shown += batter->transform()->GetChild(child)->gameObject()->activeSelf() ? 1 : 0;
        // A hit is noted when more of children 1 to 6 are showing than hits were noted so far.
        // This works because a hit object stays on once it is shown.
        if (shown > static_cast<int>(hits.size())) hits.push_back(passed);
    }
    ASSERT_EQ(hits.size(), 5u);
    // Each step is 0.9 times the one before, from 0.2 down to 0.2 * 0.9^4 = 0.13122. The loop
    // begins at 1, since the first hit has no earlier one to measure from.
    const float steps[]{0.2f, 0.18f, 0.162f, 0.1458f, 0.13122f};
    for (int i = 1; i < 5; ++i) {
        EXPECT_GE(hits[i] - hits[i - 1], steps[i] - 1e-3f) << "step " << i;
        EXPECT_LT(hits[i] - hits[i - 1], steps[i] + 0.003f) << "step " << i;
    }
    EXPECT_FALSE(Flies(*batter));
    EXPECT_TRUE(Shown(*member));
    EXPECT_NEAR(passed - hits.back(), 0.5f, 0.01f) << "half a second after its last hit";
}

TEST_F(AttackFunctionTest, TwoBattersOutTogetherEachShowAllTheirHits) {
    Player* first = Speedy(1.0f);
    Player* second = Speedy(1.0f, {2.0f, -5.0f, 0.0f});
    second->myTier = 1;
    manager->SetAttack(AttackType::DashingBatter, *first, false, false);
    Attack* a = LastAttack(*first);
    // 12 frames put the second launch 0.2 s behind the first, so both batters are out at once but
    // at different points of their sequence.
    world.Step(12);
    manager->SetAttack(AttackType::DashingBatter, *second, false, false);
    Attack* b = LastAttack(*second);
    ASSERT_TRUE(a && b);
    int showsA = 0;
    int showsB = 0;
    for (int frame = 0; frame < 400 && (Flies(*a) || Flies(*b)); ++frame) {
        // Each shown hit takes an entry out of that batter's own list. Comparing the size before
        // and after the step counts the hits of both separately, also when one batter has more
        // hits than hit objects.
        const std::size_t leftA = a->randIndex.size();
        const std::size_t leftB = b->randIndex.size();
        world.Step();
        if (a->randIndex.size() < leftA) ++showsA;
        if (b->randIndex.size() < leftB) ++showsB;
    }
    EXPECT_EQ(showsA, 5);
    EXPECT_EQ(showsB, 10) << "tier 1: ten hits";
    EXPECT_TRUE(Shown(*first));
    EXPECT_TRUE(Shown(*second));
}

TEST_F(AttackFunctionTest, AChargingUnitWaitsChargesComesBackAtHalfSpeedAndShowsAgain) {
    Player* member = Speedy(10.0f);
    Foe({0.0f, -1.0f, 0.0f});
    manager->SetAttack(AttackType::DashAttack, *member, false, false);
    Attack* dash = LastAttack(*member);
    ASSERT_NE(dash, nullptr);
    EXPECT_FALSE(dash->_collider2D->enabled());
    EXPECT_TRUE(dash->transform()->GetChild(0)->gameObject()->activeSelf());
    // 59 and then 2 frames bracket the one second wait. The state is 0 while the unit waits, 1
    // during the charge, 2 on the way back and 0 again at the end, and the collider is on during
    // the charge but off before and after it.
    world.Step(59);
    EXPECT_EQ(dash->attackState, 0) << "a second at the unit's place";
    world.Step(2);
    EXPECT_EQ(dash->attackState, 1);
    EXPECT_TRUE(dash->_collider2D->enabled());
    EXPECT_TRUE(dash->transform()->GetChild(1)->gameObject()->activeSelf());
    const float back = SecondsUntil([&] { return dash->attackState == 2; }, 2.0f);
    EXPECT_GT(back, 0.0f);
    EXPECT_FLOAT_EQ(dash->moveSpeed, 5.0f);
    EXPECT_FALSE(dash->_collider2D->enabled());
    EXPECT_GT(SecondsUntil([&] { return !Flies(*dash); }, 5.0f), 0.0f);
    EXPECT_TRUE(Shown(*member));
    EXPECT_EQ(dash->attackState, 0);
}

TEST_F(AttackFunctionTest, AChargeWhoseUnitFallsIsHiddenAndStaysOut) {
    Player* member = Speedy(10.0f);
    manager->SetAttack(AttackType::DashAttack, *member, false, false);
    Attack* dash = LastAttack(*member);
    // The unit falls on the first frame, while the charge still waits at its place. The attack
    // object is hidden but keeps its use flag, unlike one that has run to its end.
    member->die = true;
    world.Step();
    EXPECT_FALSE(dash->gameObject()->activeSelf());
    EXPECT_TRUE(dash->use) << "hidden, not ended";
}

TEST_F(AttackFunctionTest, ATelekinesisOrbFiresThirtyShotsAtItsPaceThenEnds) {
    Player* hero = Hero();
    hero->applyStats[4] = 10.0f;
    hero->bulletMaxCount = 1;
    manager->SetAttack(AttackType::Telekinesis, *hero, false, true);
    world.Step(13);
    ASSERT_EQ(hero->skilleCount, 1);
    const std::vector<Attack*> out = Flying();
    ASSERT_EQ(out.size(), 1u);
    const Attack& orb = *out.front();
    // Each shot the orb fires counts on it.
    std::vector<float> shots;
    float passed = 0.0f;
    // Thirty shots at 0.12 s take about 4 s, so 400 frames leave room to spare and still stop a
    // skill that does not end.
    for (int frame = 0; frame < 400 && hero->skilleCount > 0; ++frame) {
        const int before = orb.aniCount;
        world.Step();
        passed += Frame;
        if (orb.aniCount != before) shots.push_back(passed);
    }
    ASSERT_EQ(shots.size(), 30u);
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 0.12f - 1e-4f);
        // A pace of 0.12 s is 7.2 frames, so a shot falls on the next whole frame. A gap can
        // exceed the pace by up to one frame but must not fall below it.
        EXPECT_LT(shots[i] - shots[i - 1], 0.12f + Frame + 1e-4f);
    }
    EXPECT_FALSE(hero->isUsingSkill) << "the skill ends with its last orb";
    EXPECT_EQ(LastAttack(*hero)->attackType, static_cast<int>(AttackType::Straight)) << "its shots are the hero's";
    EXPECT_EQ(LastAttack(*hero)->gameObject()->name, "Shot29(Clone)");
}

TEST_F(AttackFunctionTest, AFireRoadBurnsUntilItsOwnerWalksLeavesOrDies) {
    const struct Case {
        const char* what;
        std::function<void(Player&)> change;
    } cases[]{
        {"walks", [](Player& m) { m.commonState = CommonState::Walk; }},
        {"dies", [](Player& m) { m.die = true; }},
        {"is gone", [](Player& m) { engine::Destroy(m.gameObject()); }},
    };
    for (const Case& c : cases) {
        Player* member = Speedy(0.5f);
        // The road burns only while its owner is not walking, so the state is set before firing
        // and the first case then changes it.
        member->commonState = CommonState::Attack;
        Attack* road = Fire(AttackType::FireRoad, *member);
        world.Step(120);
        EXPECT_TRUE(Flies(*road)) << "no range";
        c.change(*member);
        // Two steps also cover the destroyed owner, whose removal has to take effect before the
        // road can notice that it is gone.
        world.Step(2);
        EXPECT_FALSE(Flies(*road)) << c.what;
    }
}

TEST_F(AttackFunctionTest, GroupShotsWaitAimedAndFlyAlongTheirAimOnceReleased) {
    Player* member = Speedy(10.0f);
    Foe({3.0f, 3.0f, 0.0f});
    member->addSkillLevel = 0;
    manager->SetAttack(AttackType::MultiAttack, *member, false, false);
    // After 60 frames all five shots are out but not yet released, because the second of waiting
    // counts from the last shot and not from the launch. Another 60 frames then pass the release.
    world.Step(60);
    std::vector<Attack*> waiting = Flying();
    ASSERT_EQ(waiting.size(), 5u);
    for (const Attack* shot : waiting) {
        // The enemy was placed at (3, 3), so the aim goes to (3, 4). Each shot has its own place
        // and therefore its own direction, and it already points that way while waiting.
        const Vector3 aim = (Vector3(3.0f, 4.0f, 0.0f) - shot->transform()->position()).normalized();
        EXPECT_EQ(shot->dir, aim) << "towards its enemy lifted by one unit";
        EXPECT_EQ(shot->transform()->up(), aim);
    }
    const Vector3 at = waiting.front()->transform()->position();
    world.Step(60);
    EXPECT_NE(waiting.front()->transform()->position(), at) << "released a second after the last shot";
}

TEST_F(AttackFunctionTest, ABlackHolePullsThenHitsForHalfASecond) {
    // One enemy within 3 above the hole, one beyond, one below it.
    engine::Transform* near = Foe({1.0f, 3.5f, 0.0f});
    engine::Transform* far = Foe({1.0f, 5.5f, 0.0f});
    engine::Transform* below = Foe({1.0f, 1.0f, 0.0f});
    auto* effect = engine::GameObject::Create("Hole");
    effect->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
    auto* hole = effect->AddComponent<Attack>();
    hole->SetAttackInfo({1.0f, 2.0f, 0.0f}, 10.0f, 1.0f, 0.5f, 0.0f, 1, 1, 1, -1);
    // The collider starts off, so its switching on marks the end of the pull and the start of the
    // hits. The pull and the hits each last half a second.
    hole->_collider2D->SetEnabled(false);
    manager->SetAttackFunc(-1, *hole, AttackType::BlackHole);
    const float opened = SecondsUntil([&] { return hole->_collider2D->enabled(); }, 2.0f);
    EXPECT_NEAR(opened, 0.5f, 0.02f);
    // The hole is at y = 2, so the pull goes towards y = 3. The enemy starts at 3.5 and has to end
    // up between the two: moved, but not past the goal.
    EXPECT_LT(near->position().y, 3.5f) << "drawn towards one unit above the hole";
    EXPECT_GT(near->position().y, 3.0f);
    EXPECT_FLOAT_EQ(near->position().x, 1.0f);
    EXPECT_EQ(far->position(), Vector3(1.0f, 5.5f, 0.0f));
    EXPECT_EQ(below->position(), Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_NEAR(SecondsUntil([&] { return !hole->use; }, 2.0f), 0.5f, 0.02f);
}

TEST_F(AttackFunctionTest, OnceOnlyAttacksOnTheUnitEndWithTheirPointOrTheirTime) {
    Player* member = Speedy(1.0f);
    member->onceAttack = true;
    Attack* skill = Fire(AttackType::ActiveSkille, *member, Vector3::zero);
    EXPECT_EQ(skill->transform()->parent(), member->transform());
    // This skill is bound to the unit and ends by time, after 1.5 s. The attack fired next has no
    // such end within its 60 frames and goes when the attack point is hidden.
    EXPECT_NEAR(SecondsUntil([&] { return !Flies(*skill); }, 3.0f), 1.5f, 0.02f);
    EXPECT_FALSE(member->onceAttack);

    member->onceAttack = true;
    Attack* once = Fire(AttackType::OnceAttack, *member);
    world.Step(60);
    EXPECT_TRUE(Flies(*once));
    member->transform()->GetChild(1)->gameObject()->SetActive(false);
    world.Step();
    EXPECT_FALSE(Flies(*once));
    EXPECT_FALSE(member->onceAttack);
}

TEST_F(AttackFunctionTest, AGuidedMissileHomesOnItsEnemyUntilItIsClose) {
    Player* member = Speedy(10.0f, {0.0f, -5.0f, 0.0f});
    engine::Transform* enemy = Foe({1.0f, -2.0f, 0.0f});
    Attack* missile = Fire(AttackType::GuidedMissile, *member);
    EXPECT_EQ(missile->target.get(), enemy);
    world.Step(5);
    EXPECT_GT(missile->transform()->up().x, 0.1f) << "it turns towards the enemy";
    world.Step(20);
    // The missile gives up its target when it gets near and keeps flying without one. The enemy
    // stands about 3.2 units from the member, so 25 frames at this speed bring the missile within
    // 1.5.
    EXPECT_FALSE(missile->target) << "dropped once within 1.5";
}

TEST_F(AttackFunctionTest, TrapShotsStartFarUpOrFlyAlongTheirTrap) {
    Trap* trap = TrapAt({0.0f, 0.0f, 0.0f});
    Attack* fire = manager->CreateAttack(AttackType::TrapFireArrow, *trap, Vector3::up, true, false);
    EXPECT_EQ(fire->transform()->position(), Vector3(0.0f, 30.0f, 0.0f));
    // A quarter turn about z makes the trap's right point along +y. The arrow takes that as its
    // direction, while its own right axis faces the opposite way.
    trap->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
    Attack* side = manager->CreateAttack(AttackType::TrapArrow, *trap, Vector3::right, true, false);
    EXPECT_EQ(side->transform()->localScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(side->dir, Vector3(0.0f, 1.0f, 0.0f)) << "the trap's right";
    EXPECT_EQ(side->transform()->right(), Vector3(0.0f, -1.0f, 0.0f));
}

} // namespace

} // namespace battle_attack_AttackFunctionTest
