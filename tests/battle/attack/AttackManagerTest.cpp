/*
 * Fires attack types for squad members, heroes, enemies and traps, and checks how many shots come
 * out, when, in which direction and with which values. CreateAttack returns one shot for a
 * direction given by the test, while SetAttack lets the type choose directions and counts, so its
 * results are read from the shots in flight or the unit's last attack. Salvos spread over frames,
 * so those tests step the world before they count. Shots left over from one case would be counted
 * in the next, which is why the loops end them or clear them first.
 */
#include "AttackTest.h"

#include "common/DataManager.h"
#include "common/GameStatic.h"
#include "common/SaveXML.h"
#include "engine/core/Debug.h"

#include <algorithm>
#include <cmath>

namespace battle_attack_AttackManagerTest {

namespace {

using attack::test::AttackTest;
using attack::test::LastAttack;
using engine::GameObject;
using engine::Vector3;

class AttackManagerTest : public AttackTest {
protected:
    // Sorted, so the expected leans can be listed from left to right whatever order the shots were
    // created in.
    std::vector<float> FlyingX() const {
        std::vector<float> xs;
        for (const Attack* shot : Flying())
            xs.push_back(shot->dir.x);
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    // Game time at which each new shot of a salvo came, counted as the salvo counts it from
    // `passed` on, adding every frame's.
    std::vector<float> SalvoTimes(int frames, float passed) {
        // Two shots that come in the same step get the same time. The count only works upwards: if
        // shots ended during the window, new ones would be missed until the total passed its old
        // height, so the window has to be shorter than the shots' flight.
        std::vector<float> times;
        std::size_t seen = Flying().size();
        for (int i = 0; i < frames; ++i) {
            world.Step();
            // Added after the step, so a shot's time includes the frame it came in. While the game
            // clock is held the scale is zero and nothing is added.
            passed += engine::Time::deltaTime() * MyTime::TimeScale();
            for (; seen < Flying().size(); ++seen)
                times.push_back(passed);
        }
        return times;
    }
};

TEST_F(AttackManagerTest, FansLeanLessAsTheirRowsShotsGetFaster) {
    const struct Case {
        AttackType type;
        bool isEnemy;
        std::vector<float> xs;
    } cases[]{
        {AttackType::Multiway3, false, {-0.16f, 0.03f, 0.22f}},
        {AttackType::Multiway5, false, {-0.264f, -0.132f, 0.0f, 0.132f, 0.264f}},
        {AttackType::Multiway3, true, {-0.16f, 0.03f, 0.22f}},
    };
    for (const Case& c : cases) {
        // FlyingX reads every shot in flight, so the previous case's fan has to be gone before the
        // next one fires.
        for (Attack* shot : Flying())
            shot->ActiveOff(0);
        if (c.isEnemy) {
            Enemy* enemy = Shooter();
            enemy->enemyData.bulletSpeed = 2.35f;
            manager->SetAttack(c.type, *enemy, true, false);
        } else {
            manager->SetAttack(c.type, *Member(), false, false);
        }
        const std::vector<float> xs = FlyingX();
        ASSERT_EQ(xs.size(), c.xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], c.xs[i], 1e-6f) << static_cast<int>(c.type) << " shot " << i;
        // Only x varies across the fan. The directions are therefore not unit length, and a
        // leaning shot's is slightly longer than 1.
        for (const Attack* shot : Flying())
            EXPECT_FLOAT_EQ(shot->dir.y, 1.0f);
    }
}

TEST_F(AttackManagerTest, ASnapshotWaitsLessBeforeEachShotAndNotAtAllWhileTheClockIsHeld) {
    // A step of 0.01 s is much shorter than the shortest wait of 0.162 s, fine enough to tell the
    // three waits apart.
    world.engine().SetFixedStep(0.01f);
    world.Step();
    MyTime::SetTimeZero();
    Player* member = Member();
    manager->SetAttack(AttackType::Snapshot3, *member, false, false);
    // A hundred steps are a full second, longer than the whole salvo's 0.542 s, so a wait that
    // ignored the held clock would show up here.
    world.Step(100);
    EXPECT_TRUE(Flying().empty()) << "no shot while the game clock is held";
    MyTime::SetTimeOne();
    // Seventy steps cover 0.7 s. The three waits add up to 0.542 s, plus at most one frame of
    // delay for each shot.
    const std::vector<float> times = SalvoTimes(70, 0.0f);
    ASSERT_EQ(times.size(), 3u);
    // Each wait is nine tenths of the one before: 0.2, then 0.2 x 0.9 = 0.18, then 0.18 x 0.9 =
    // 0.162.
    const float waits[]{0.2f, 0.18f, 0.162f};
    float last = 0.0f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(times[i] - last, waits[i] - 1e-4f) << "shot " << i;
        // A shot can only come in the first frame at or after its wait has run out, hence one
        // frame of 0.01 s as the upper tolerance.
        EXPECT_LT(times[i] - last, waits[i] + 0.01f + 1e-4f) << "shot " << i;
        last = times[i];
    }
    EXPECT_FALSE(member->lastAttack) << "salvo shots are not the unit's last attack";
}

TEST_F(AttackManagerTest, AnEnemySalvoStopsWhenTheEnemyStopsAttacking) {
    Enemy* enemy = Shooter();
    manager->SetAttack(AttackType::Breath, *enemy, true, false);
    world.Step(5);
    const std::size_t fired = Flying().size();
    EXPECT_GE(fired, 4u);
    // Leaving the attack state is what ends the salvo. The count taken just before must stay
    // equal, which also shows that the shots already out aren't withdrawn.
    enemy->commonState = CommonState::Walk;
    world.Step(30);
    EXPECT_EQ(Flying().size(), fired) << "the shots out fly on, no more come";
    for (const Attack* shot : Flying()) {
        EXPECT_EQ(shot->gameObject()->layer, 7);
        EXPECT_LE(std::fabs(shot->dir.x), 0.1f * 5.0f) << "the spread grows with the row's bullet speed";
    }
}

// Damage is the unit's 10 times the power and the damage buff in percent: 10 x 2 x 150% = 30.
// Range is the unit's 500 times its factor, plus the range buff, in hundredths of a unit: (500 x 1
// + 1) x 0.01 = 5.01 and (500 x 2 + 130) x 0.01 = 11.3.
TEST_F(AttackManagerTest, SquadShotsTakeTheUnitsStatsThePowerAndTheBuffs) {
    const struct Case {
        float power;
        float buffDamage;
        float rangeFactor;
        float buffRange;
        float damage;
        float range;
    } cases[]{
        {1.0f, 1.0f, 1.0f, 1.0f, 10.0f, 5.01f},
        {2.0f, 1.5f, 1.0f, 1.0f, 30.0f, 5.01f},
        {1.0f, 1.0f, 2.0f, 130.0f, 10.0f, 11.3f},
    };
    for (const Case& c : cases) {
        // The squad's values and the buffs outlive a case, so each case sets all four, and does so
        // before its shot is created.
        squad->addStatsValue[PlayerManager::PowerBuff] = c.power;
        squad->addStatsValue[PlayerManager::RangeBuff] = c.rangeFactor;
        buffs->buffDamage = c.buffDamage * 100.0f;
        buffs->buffRange = c.buffRange;
        Player* member = Member({1.0f, -5.0f, 0.0f});
        member->playerData.attackPosition = {0.0f, 0.3f, 0.0f};
        member->myTier = 2;
        member->addSkillLevel = 1;
        Attack* shot = manager->CreateAttack(AttackType::Straight, *member, Vector3::up, false, false);
        ASSERT_NE(shot, nullptr);
        EXPECT_FLOAT_EQ(shot->damage, c.damage);
        EXPECT_NEAR(shot->limitDistance, c.range, 1e-5f);
        EXPECT_FLOAT_EQ(shot->moveSpeed, 10.0f);
        EXPECT_FLOAT_EQ(shot->knockBack, 2.0f);
        EXPECT_EQ(shot->transform()->position(), Vector3(1.0f, -4.7f, 0.0f)) << "from the unit's attack position";
        EXPECT_EQ(shot->attackKind, AttackKind::Ranged);
        EXPECT_EQ(shot->damageNum, 3);
        EXPECT_EQ(shot->destroyNum, 2);
        EXPECT_EQ(shot->tier, 3);
        EXPECT_EQ(shot->upDir, 1);
        EXPECT_EQ(shot->effectType, 0);
        EXPECT_EQ(shot->gameObject()->layer, 6);
        EXPECT_EQ(shot->attackPoint.get(), member->transform()->GetChild(1));
        EXPECT_EQ(LastAttack(*member), shot);
        EXPECT_TRUE(shot->gameObject()->activeSelf());
        shot->ActiveOff(0);
    }
}

// The skill row multiplies the unit's own stats: damage 10 x 3 = 30, knock back 2 x 0.5 = 1, speed
// 10 x 2 = 20. The length factor applies before the range buff is added: (500 x 0.5 + 1) x 0.01 =
// 2.51, where halving the finished 5.01 would give 2.505.
TEST_F(AttackManagerTest, ASkillShotTakesItsSkillRowsFactorsKindAndEffects) {
    Player* hero = Hero();
    hero->skillData->attackDamage = 3.0f;
    hero->skillData->knockBack = 0.5f;
    hero->skillData->bulletSpeed = 2.0f;
    hero->skillData->bulletLength = 0.5f;
    hero->skillData->attackKind = AttackKind::Magical;
    hero->skillData->bulletEffectImageDamage = 7;
    hero->skillData->bulletEffectImageDestroy = 8;
    Attack* shot = manager->CreateAttack(AttackType::Straight, *hero, Vector3::up, false, true);
    EXPECT_FLOAT_EQ(shot->damage, 30.0f);
    EXPECT_FLOAT_EQ(shot->knockBack, 1.0f);
    EXPECT_FLOAT_EQ(shot->moveSpeed, 20.0f);
    EXPECT_NEAR(shot->limitDistance, 2.51f, 1e-5f);
    EXPECT_EQ(shot->attackKind, AttackKind::Magical);
    EXPECT_EQ(shot->damageNum, 7);
    EXPECT_EQ(shot->destroyNum, 8);
    EXPECT_TRUE(shot->isSkille);
    EXPECT_EQ(hero->skilleCount, 1);
}

TEST_F(AttackManagerTest, TheShippedSkillRowsScaleASkillShotBySmallFactors) {
    GameObject::Create("Tables")->AddComponent<SaveXML>(std::vector<XMLDATANUMBER>{XMLDATANUMBER::Skille},
                                                        SaveLocateType::Resources);
    // The table arrives some frames after the component is added, so the test steps until it is
    // there, 120 steps at most.
    ASSERT_TRUE(world.StepUntil([] { return DataManager::Instance().skillData.has_value(); }, 120));
    ASSERT_FALSE(DataManager::Instance().skillData->empty());
    Player* hero = Hero();
    for (const auto& [index, row] : *DataManager::Instance().skillData) {
        // The test's pool has squad pictures 0 to 2 only.
        hero->skillData = std::make_shared<SkillData>(*row);
        // Changed on the hero's own copy of the row, so the loaded table keeps its picture number.
        hero->skillData->bulletImageType = 0;
        Attack* shot = manager->CreateAttack(AttackType::Straight, *hero, Vector3::up, false, true);
        ASSERT_NE(shot, nullptr);
        // The unit's own damage 10, bullet speed 10 and range of 5.01 units, a few times over at most.
        EXPECT_GE(shot->damage, 10.0f) << "skill " << index;
        // With the unit's damage of 10 and speed of 10, these bounds allow a damage factor from 1
        // to 5 and a speed factor from 1 to 2. A length factor of 2 gives 10.01, just inside the
        // 10.1 below.
        EXPECT_LE(shot->damage, 50.0f) << "skill " << index;
        EXPECT_GE(shot->moveSpeed, 10.0f) << "skill " << index;
        EXPECT_LE(shot->moveSpeed, 20.0f) << "skill " << index;
        EXPECT_GE(shot->limitDistance, 5.0f) << "skill " << index;
        EXPECT_LE(shot->limitDistance, 10.1f) << "skill " << index;
        shot->ActiveOff(0);
    }
}

// The range is exactly 7, without the extra 0.01 that the squad's range buff adds to a member's
// shot. Enemies and traps share layer 7 and the downward direction, but a trap's picture, speed
// and range come from its own row.
TEST_F(AttackManagerTest, EnemyAndTrapShotsTakeTheirRowAndFlyDownTheField) {
    Enemy* enemy = Shooter({1.0f, 9.0f, 0.0f});
    enemy->enemyData.bulletEffectImageDamage = 5;
    manager->SetAttack(AttackType::Straight, *enemy, true, false);
    ASSERT_EQ(Flying().size(), 1u);
    const Attack& shot = *Flying().front();
    EXPECT_FLOAT_EQ(shot.damage, 1.0f);
    EXPECT_FLOAT_EQ(shot.moveSpeed, 5.0f);
    EXPECT_FLOAT_EQ(shot.limitDistance, 7.0f);
    EXPECT_FLOAT_EQ(shot.knockBack, 0.0f);
    EXPECT_EQ(shot.damageNum, 5);
    EXPECT_EQ(shot.upDir, -1);
    EXPECT_EQ(shot.attackKind, AttackKind::Physical);
    EXPECT_EQ(shot.gameObject()->layer, 7);
    EXPECT_EQ(shot.transform()->position(), Vector3(1.0f, 9.0f, 0.0f));
    EXPECT_EQ(LastAttack(*enemy), &shot);

    Trap* trap = TrapAt({-1.0f, 6.0f, 0.0f});
    manager->SetAttack(AttackType::Straight, *trap, true, false);
    const Attack* trapShot = LastAttack(*trap);
    ASSERT_NE(trapShot, nullptr);
    EXPECT_EQ(trapShot->gameObject()->name, "EnemyShot1(Clone)") << "the trap row's picture";
    EXPECT_FLOAT_EQ(trapShot->moveSpeed, 4.0f);
    EXPECT_FLOAT_EQ(trapShot->limitDistance, 5.0f);
    EXPECT_EQ(trapShot->attackKind, AttackKind::Ranged);
    EXPECT_EQ(trapShot->gameObject()->layer, 7);
    EXPECT_EQ(trapShot->upDir, -1);
}

// From the unit at (0, -5) the enemy at (1, -3) lies along (1, 2), 26.6 degrees off straight up,
// so the shot turns to it. The one at (4, -2) lies along (4, 3), 53.1 degrees off, so Target keeps
// flying up. EmberDrop has no such limit and aims along (0.8, 0.6).
TEST_F(AttackManagerTest, AimedShotsFollowTheTargetOnlyWithinTheirAngle) {
    const struct Case {
        AttackType type;
        Vector3 shootTarget;
        Vector3 enemy;
        bool enemyThere;
        Vector3 dir;
    } cases[]{
        // The shoot target alone is turned into the nearest enemy within 30 degrees.
        {AttackType::Target, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, false, {0.0f, 1.0f, 0.0f}},
        {AttackType::Target, {1.0f, 1.0f, 0.0f}, {1.0f, -3.0f, 0.0f}, true, {0.4472136f, 0.8944272f, 0.0f}},
        {AttackType::Target, {1.0f, 1.0f, 0.0f}, {4.0f, -2.0f, 0.0f}, true, {0.0f, 1.0f, 0.0f}},
        {AttackType::EmberDrop, {}, {4.0f, -2.0f, 0.0f}, true, {0.8f, 0.6f, 0.0f}},
    };
    for (const Case& c : cases) {
        Player* member = Member({0.0f, -5.0f, 0.0f});
        member->shootTarget = c.shootTarget;
        // Foes of the previous case would still count as the nearest enemy.
        NoFoes();
        if (c.enemyThere) Foe(c.enemy);
        Attack* shot = manager->CreateAttack(c.type, *member, {0.0f, 1.0f, 0.0f}, false, false);
        EXPECT_NEAR(shot->dir.x, c.dir.x, 1e-5f) << static_cast<int>(c.type);
        EXPECT_NEAR(shot->dir.y, c.dir.y, 1e-5f) << static_cast<int>(c.type);
        EXPECT_NEAR(shot->transform()->up().x, c.dir.x, 1e-5f) << "the shot turns to its aim";
        shot->ActiveOff(0);
    }
    // The Target type's own direction is the unit's shoot target, or up without one.
    Enemy* enemy = Shooter();
    enemy->shootTarget = {0.0f, -1.0f, 0.0f};
    manager->SetAttack(AttackType::Target, *enemy, true, false);
    ASSERT_EQ(Flying().size(), 1u);
    EXPECT_EQ(Flying().front()->dir, Vector3(0.0f, -1.0f, 0.0f));
}

TEST_F(AttackManagerTest, FallingShotsStartAboveTheUnitAndFallWithTheirAreaHit) {
    Player* member = Member({1.0f, -5.0f, 0.0f});
    // Without an attack offset the start height is the unit's own plus twice its range: -5 + 10 =
    // 5.
    member->playerData.attackPosition = {};
    // The fifth stat is the bullet speed. At 1 the shots are still falling when they are counted
    // 60 steps later.
    member->applyStats[4] = 1.0f;
    Attack* meteor = manager->CreateAttack(AttackType::Meteor, *member, Vector3::up, false, false);
    EXPECT_EQ(meteor->transform()->position(), Vector3(1.0f, 5.0f, 0.0f)) << "2 x 500 x 0.01 higher";
    EXPECT_EQ(meteor->dir, Vector3::down);
    EXPECT_EQ(meteor->upDir, -1);
    EXPECT_EQ(meteor->effectType, 1);
    member->myTier = 1;
    manager->SetAttack(AttackType::MultiMeteor, *member, false, false);
    world.Step(60);
    std::vector<Attack*> falling = Flying();
    // The single meteor is still in flight and would be counted as a sixth shot.
    std::erase(falling, meteor);
    EXPECT_EQ(falling.size(), 5u) << "tier + 4";
    for (const Attack* shot : falling) {
        EXPECT_LE(std::fabs(shot->transform()->position().x), 4.0f);
        EXPECT_EQ(shot->dir, Vector3::down);
    }
}

TEST_F(AttackManagerTest, SalvoCountsGrowWithTierAndSkillLevel) {
    const struct Case {
        AttackType type;
        int tier;
        int skill;
        int shots;
    } cases[]{
        {AttackType::FlameArrow, 1, 1, 18},
        {AttackType::TwoConsecutiveHits, 3, 0, 2},
        {AttackType::MultiAttack, 0, 1, 10},
    };
    for (const Case& c : cases) {
        for (Attack* shot : Flying())
            shot->ActiveOff(0);
        Player* member = Member();
        member->myTier = c.tier;
        member->addSkillLevel = c.skill;
        // Slow shots stay out for the whole 60 steps, so the number in flight equals the number
        // fired. At full speed the first ones could reach their range before the count.
        member->applyStats[4] = 1.0f;
        manager->SetAttack(c.type, *member, false, false);
        world.Step(60);
        EXPECT_EQ(Flying().size(), static_cast<std::size_t>(c.shots)) << static_cast<int>(c.type);
    }
}

// The skill is marked as in use as soon as the attack is set, before the orbs are out. Each skill
// shot adds one to the hero's count, so 3 after 60 steps means that all three orbs came.
TEST_F(AttackManagerTest, TelekinesisHoldsTheSkillForItsOrbs) {
    Player* hero = Hero();
    hero->bulletMaxCount = 3;
    manager->SetAttack(AttackType::Telekinesis, *hero, false, true);
    EXPECT_TRUE(hero->isUsingSkill);
    world.Step(60);
    EXPECT_EQ(hero->skilleCount, 3);
}

TEST_F(AttackManagerTest, AChargingUnitHidesAndTheSquadClosesUpOutsideTheLobby) {
    const struct Case {
        AttackType type;
        const char* scene;
        bool sorts;
    } cases[]{
        {AttackType::DashAttack, "InGameScene", true},
        {AttackType::DashingBatter, "InGameScene", true},
        {AttackType::DashAttack, "MainScene", false},
    };
    for (const Case& c : cases) {
        GameStatic::currentSceneName = c.scene;
        // New members join this list in order of creation, so clearing it puts this case's
        // charging unit first. Only a re-sort can then bring the unit behind it to the front.
        UnitManager::Instance().players.clear();
        Player* member = Member({2.0f, -5.0f, 0.0f});
        member->playerData.attackPosition = {0.0f, 0.4f, 0.0f};
        Player* behind = Member({3.0f, -5.0f, 0.0f});
        manager->SetAttack(c.type, *member, false, false);
        EXPECT_FALSE(Shown(*member));
        EXPECT_EQ(UnitManager::Instance().players.front().get(), c.sorts ? behind : member)
            << "the shown units ahead in " << c.scene;
        // The attack offset of 0.4 would put the shot at -4.6; a charge ignores it.
        EXPECT_EQ(LastAttack(*member)->transform()->position(), Vector3(2.0f, -5.0f, 0.0f)) << "from the unit itself";
        EXPECT_TRUE(LastAttack(*member)->piercingOn);
    }
    // The scene name is static and would carry over into later tests.
    GameStatic::currentSceneName.clear();
}

TEST_F(AttackManagerTest, TypesThatAreNoAttackFireNothing) {
    engine::LogCapture log;
    Player* member = Member();
    // Includes numbers outside the enum, -1 and 99. They have to pass silently: no shot, not even
    // after 30 steps, and no log entry.
    for (const int type : {0, 1, 2, 3, 18, 19, 20, 36, 37, 43, 44, -1, 99})
        manager->SetAttack(static_cast<AttackType>(type), *member, false, false);
    world.Step(30);
    EXPECT_EQ(Flying().size(), 0u);
    EXPECT_TRUE(log.Entries().empty());
}

// None counts as a type that stays out, while OnceAttack, in spite of its name, does not.
TEST_F(AttackManagerTest, OnceOnlyTypesAreTheOnesThatStayOut) {
    for (const AttackType type : {AttackType::None, AttackType::Shield, AttackType::Mace, AttackType::TwohandedSword})
        EXPECT_TRUE(manager->CheckOnceAttack(static_cast<int>(type)));
    EXPECT_FALSE(manager->CheckOnceAttack(static_cast<int>(AttackType::Straight)));
    EXPECT_FALSE(manager->CheckOnceAttack(static_cast<int>(AttackType::OnceAttack)));
}

TEST_F(AttackManagerTest, ASquadShotTakesItsPiercingFromItsTypeWhateverItsObjectLastCarried) {
    Player* member = Member();
    Attack* piercing = manager->CreateAttack(AttackType::Penetrating, *member, Vector3::up, false, false);
    EXPECT_TRUE(piercing->piercingOn);
    piercing->ActiveOff(0);
    Attack* reused = manager->CreateAttack(AttackType::Straight, *member, Vector3::up, false, false);
    // Guards the next check, which means something only if the pool handed back the same object
    // with its old flag. Piercing therefore has to be written for every shot, false as well as
    // true.
    ASSERT_EQ(reused, piercing);
    EXPECT_FALSE(reused->piercingOn);
}

// No unit stands behind this shot, so its values come straight from the arguments. A length of 100
// stays 100, unlike a unit's range of 500, which becomes about 5.
TEST_F(AttackManagerTest, TheHornsVolleyIsAnOwnerlessPiercingSquadShot) {
    manager->CreateSystemAttack(AttackType::Straight, 2, {1.0f, -3.0f, 0.0f}, Vector3::up, 150.0f, 20.0f, 100.0f, 25.0f,
                                0, 0);
    ASSERT_EQ(Flying().size(), 1u);
    Attack* shot = Flying().front();
    EXPECT_FALSE(shot->attackOwner);
    EXPECT_TRUE(shot->piercingOn);
    EXPECT_EQ(shot->attackKind, AttackKind::Invincibility);
    EXPECT_EQ(shot->gameObject()->layer, 6);
    EXPECT_FLOAT_EQ(shot->limitDistance, 100.0f) << "the length is in world units";
    EXPECT_EQ(shot->effectType, -1);
    world.Step(60);
    EXPECT_NEAR(shot->transform()->position().y, -3.0f + 18.0f, 0.01f) << "it climbs at speed minus scroll";
}

TEST_F(AttackManagerTest, ADropBulletLaunchesTheWaitingEmbersAtTheNearestEnemyInRange) {
    Player* dropper = Member();
    engine::GameObject* object = engine::GameObject::Create("Ember");
    object->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
    auto* ember = object->AddComponent<attack::test::FakeEmber>();
    ember->SetAttackInfo({0.0f, 0.0f, 0.0f}, 5.0f, 25.0f, 4.0f, 0.0f, 0, 0, 1, -1);
    ember->_collider2D->SetEnabled(false);
    manager->SetAttackFunc(0, *ember, AttackType::GuidedMissile);
    ASSERT_EQ(manager->emberAttackManager->emberList.size(), 1u);
    // The foe has to be in place before the drop bullet is fired, since the embers pick their
    // target at launch.
    engine::Transform* foe = Foe({3.0f, 4.0f, 0.0f});
    manager->SetAttack(AttackType::DropBullet, *dropper, false, false);
    EXPECT_TRUE(manager->emberAttackManager->emberList.empty());
    EXPECT_TRUE(ember->attackFuncOn);
    EXPECT_TRUE(ember->_collider2D->enabled());
    EXPECT_EQ(ember->target.get(), foe);
    // With a target the flight lasts as long as the way to it: (3, 4) is 5 away, so 5 / 25 = 0.2
    // s, and not the 4 / 25 that the ember's own range would give.
    EXPECT_FLOAT_EQ(ember->lifeTime, 5.0f / 25.0f);
}

} // namespace

} // namespace battle_attack_AttackManagerTest
