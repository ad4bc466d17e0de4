/*
 * Checks what attacks do on contact, in flight and at their end, on the battle the AttackTest
 * fixture builds. The first group of tests mostly places attacks with Still and steps the world,
 * so that contacts come from the physics. The second creates them through the attack manager,
 * takes their motion away and ends them by direct calls, so every follow-up has to happen within
 * the call. Both groups read the outcome from the recorded effects and from the state left on the
 * attack, its owner and the squad list.
 */
#include "AttackTest.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandomSource.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteShaderEffect.h"
#include "scenes/InGame/InGameKit.h"

#include <algorithm>
#include <cmath>

namespace battle_attack_AttackTest {

namespace {

using attack::test::AttackTest;
using engine::GameObject;
using engine::Vector3;

// Attacks here share one world per test, so the outcome of one attack is told from that of its
// opponent by where the effects were shown.
class AttackHitTest : public AttackTest {
protected:
    // What became of an attack after a contact: "-" untouched, "+1" it blocked one, else "E" (ended)
    // followed by "S" for splinters and "D" for a destroy effect shown where it was.
    std::string Outcome(const Attack& attack) const {
        // Only a shield is expected to have a count above zero, so a flying attack of another kind
        // gives "-".
        if (Flies(attack)) return attack.shiledCount > 0 ? "+" + std::to_string(attack.shiledCount) : "-";
        std::string outcome = "E";
        const float x = attack.transform()->position().x;
        for (std::size_t i = 0; i < effects->shown.size(); ++i) {
            // The shown and at lists run in parallel. Effects are assigned by x alone, so the two
            // attacks must differ in x by more than 0.001; the matrix test puts them at 0 and 0.3.
            if (std::fabs(effects->at[i].x - x) > 0.001f) continue;
            // Letters are added in the order of recording, so "ESD" also demands that the
            // splinters come before the destroy effect.
            if (effects->shown[i] == "splinter") outcome += "S";
            if (effects->shown[i].starts_with("destroy")) outcome += "D";
        }
        return outcome;
    }
};

// Runs all 49 pairs of kinds and judges both attacks of each pair. The table is not symmetric: a
// Ranged shot against a Physical one gives "ESD", while the Physical one against Ranged gives "-"
// and flies on. Physical and Magical pass each other, "-" on both sides.
TEST_F(AttackHitTest, AttacksOfTheTwoSidesMeetByTheirKinds) {
    // Rows: own kind; columns: the other's kind, in the order Ghost, None, Ranged, Physical, Magical,
    // Invincibility, Shield.
    const AttackKind columns[]{AttackKind::Ghost,   AttackKind::None,          AttackKind::Ranged, AttackKind::Physical,
                               AttackKind::Magical, AttackKind::Invincibility, AttackKind::Shield};
    const struct Case {
        AttackKind own;
        std::array<const char*, 7> against;
    } cases[]{
        {AttackKind::None, {"-", "E", "E", "E", "E", "E", "E"}},
        {AttackKind::Ranged, {"-", "ED", "ESD", "ESD", "ESD", "ESD", "ESD"}},
        {AttackKind::Physical, {"-", "-", "-", "ED", "-", "ED", "ED"}},
        {AttackKind::Magical, {"-", "-", "-", "-", "ED", "ED", "ED"}},
        {AttackKind::Invincibility, {"-", "-", "-", "-", "-", "-", "-"}},
        {AttackKind::Shield, {"-", "+1", "+1", "+1", "+1", "+1", "+1"}},
        {AttackKind::Ghost, {"-", "-", "-", "-", "-", "-", "-"}},
    };
    const auto expected = [&](AttackKind own, AttackKind other) {
        // The row is dereferenced without a check for a miss, so each kind in columns needs a row
        // in cases. The column index is the position of the other kind in columns, so the two
        // orders must stay in step.
        const Case& row =
            *std::find_if(std::begin(cases), std::end(cases), [&](const Case& c) { return c.own == own; });
        return std::string(row.against[std::find(std::begin(columns), std::end(columns), other) - std::begin(columns)]);
    };
    for (const Case& c : cases) {
        for (const AttackKind other : columns) {
            // Each pair uses the same two positions, so records kept from the pair before would be
            // counted again by Outcome.
            effects->shown.clear();
            effects->at.clear();
            Attack* squadShot = Still(c.own, LayerName::Player, {0.0f, 0.0f, 0.0f});
            Attack* enemyShot = Still(other, LayerName::Enemy, {0.3f, 0.0f, 0.0f}, true);
            world.Step();
            const std::string what =
                std::to_string(static_cast<int>(c.own)) + " against " + std::to_string(static_cast<int>(other));
            EXPECT_EQ(Outcome(*squadShot), expected(c.own, other)) << "squad shot of kind " << what;
            // The arguments are swapped, since the enemy shot's own kind is the column kind of
            // this pair.
            EXPECT_EQ(Outcome(*enemyShot), expected(other, c.own)) << "enemy shot of kind " << what;
            // Survivors are ended so that they cannot meet the next pair. For a shot that already
            // ended, the second call must do nothing. The pool then hands the same two objects out
            // again, so a steady "+1" for shields also shows that the count starts afresh on each
            // use.
            squadShot->ActiveOff(0);
            enemyShot->ActiveOff(0);
        }
    }
}

TEST_F(AttackHitTest, AShieldCountsWhatItBlocksAndFliesOn) {
    Attack* shield = Still(AttackKind::Shield, LayerName::Player, {0.0f, 0.0f, 0.0f});
    Attack* ranged = Still(AttackKind::Ranged, LayerName::Enemy, {0.2f, 0.0f, 0.0f}, true);
    Attack* magical = Still(AttackKind::Magical, LayerName::Enemy, {-0.2f, 0.0f, 0.0f}, true);
    Attack* ghost = Still(AttackKind::Ghost, LayerName::Enemy, {0.0f, 0.2f, 0.0f}, true);
    // All three enemy attacks touch the shield within this one step, so several blocks in a frame
    // must each be counted. The ghost touches it too but adds nothing, which leaves 2.
    world.Step();
    EXPECT_EQ(shield->shiledCount, 2);
    EXPECT_TRUE(Flies(*shield));
    EXPECT_FALSE(Flies(*ranged));
    EXPECT_FALSE(Flies(*magical));
    EXPECT_TRUE(Flies(*ghost)) << "a ghost passes the shield";
}

TEST_F(AttackHitTest, AttacksOfOneSideNeverMeetEvenWhereTheLayersAreMadeToTouch) {
    // Lets objects of layer 6 touch each other, so that the attacks themselves have to ignore
    // their own side.
    engine::Physics2D::IgnoreLayerCollision(6, 6, false);
    Attack* a = Still(AttackKind::Magical, LayerName::Player, {0.0f, 0.0f, 0.0f});
    Attack* b = Still(AttackKind::None, LayerName::Player, {0.2f, 0.0f, 0.0f});
    world.Step();
    // Without a reported contact the checks below would pass even if attacks of one side did hurt
    // each other.
    EXPECT_FALSE(engine::Physics2D::Current().Contacts().empty()) << "the engine reports the contact";
    EXPECT_TRUE(Flies(*a));
    EXPECT_TRUE(Flies(*b));
    EXPECT_TRUE(effects->shown.empty());
}

TEST_F(AttackHitTest, AShotOnTheGateWallPlaysItsGateAndFliesOn) {
    GameObject* wall = GameObject::Create("Wall");
    wall->layer = Attack::WallLayer;
    wall->tag = "Wall";
    auto* gate = wall->AddComponent<engine::Animator>();
    // Idle is listed first and Gate second, so finding the animator in Gate after the step shows
    // that the contact switched it.
    gate->SetRuntimeAnimatorController(InGameKit::Controller("Wall", {"Idle", "Gate"}));
    wall->AddComponent<engine::CircleCollider2D>();
    Attack* shot = Still(AttackKind::Ranged, LayerName::Player, {0.2f, 0.0f, 0.0f});
    world.Step();
    EXPECT_TRUE(gate->GetCurrentAnimatorStateInfo(0).IsName("Gate"));
    EXPECT_TRUE(Flies(*shot));
}

TEST_F(AttackHitTest, AReflectedShotFliesItsTimeAgainFasterOnTheEnemySide) {
    Player* member = Member({0.0f, 0.0f, 0.0f});
    member->playerData.attackPosition = {};
    Attack* shot = manager->CreateAttack(AttackType::Straight, *member, Vector3::up, false, false);
    ASSERT_NE(shot, nullptr);
    world.Step(6);
    const float flight = shot->lifeTime;
    // The member's range of 500 becomes 5.01 units of flight, and at bullet speed 10 that takes
    // 0.501 seconds.
    EXPECT_FLOAT_EQ(flight, 5.01f / 10.0f);
    shot->OppositeDir(LayerName::Enemy);
    EXPECT_EQ(shot->gameObject()->layer, 7);
    // Bullet speed 10 plus twice the scroll speed of 2 gives 14.
    EXPECT_FLOAT_EQ(shot->moveSpeed, 14.0f) << "faster by twice the scroll";
    EXPECT_FLOAT_EQ(shot->dir.y, -1.0f);
    EXPECT_FLOAT_EQ(shot->moveLifeTime, 0.0f);
    const float turned = shot->transform()->position().y;
    world.Step();
    // The turned shot moves down by its own speed of 14 plus the scroll of 2, so 16 units a second
    // for one frame.
    EXPECT_NEAR(shot->transform()->position().y, turned - 16.0f * Frame, 1e-4f) << "falls at speed and scroll";
    // It now meets the squad's attacks: a squad magic shot in its way ends it.
    Still(AttackKind::Magical, LayerName::Player, shot->transform()->position() + Vector3::down * 0.3f);
    world.Step();
    EXPECT_FALSE(Flies(*shot));
    // Both effects belong to the turned shot, a Ranged one hit by a Magical one. The magic shot
    // flies on and records nothing, so the list has no further entries.
    EXPECT_EQ(effects->shown, (std::vector<std::string>{"splinter", "destroy 2"}));
}

TEST_F(AttackHitTest, AReflectedShotEndsAfterItsFlightTimeFromTheTurn) {
    Player* member = Member({0.0f, 0.0f, 0.0f});
    Attack* shot = manager->CreateAttack(AttackType::Straight, *member, Vector3::up, false, false);
    world.Step(20);
    shot->OppositeDir(LayerName::Enemy);
    // The division is cut to whole frames, so the end is pinned to a window: still flying one
    // frame before that count, gone one frame after it. The 20 frames flown before the turn must
    // not count, or the shot would be gone at the first check.
    const int frames = static_cast<int>(shot->lifeTime / Frame);
    world.Step(frames - 1);
    EXPECT_TRUE(Flies(*shot));
    world.Step(2);
    EXPECT_FALSE(Flies(*shot));
}

// The script feeds the whole numbers 0 to 100 in turn, one for each of the 101 rolls, so the
// number of wins measures the threshold. Five wins at damage 50 fit the draws 0 to 4 winning, and
// 18 wins at damage 150 fit the draws 0 to 17.
TEST_F(AttackHitTest, TheFreezeRollWinsBelowItsThreshold) {
    const struct Case {
        int attackType;
        float damage;
        int wins;
    } cases[]{
        {static_cast<int>(AttackType::Freezing), 50.0f, 5},
        {static_cast<int>(AttackType::Freezing), 150.0f, 18},
        {static_cast<int>(AttackType::Freezing), 0.0f, 0},
        {static_cast<int>(AttackType::Freezing), 33.3f, 0},
    };
    Attack* shot = Still(AttackKind::Magical, LayerName::Player, {});
    for (const Case& c : cases) {
        std::vector<double> every;
        for (int draw = 0; draw <= 100; ++draw)
            every.push_back(draw);
        engine::Random::SetSource(std::make_unique<engine::ScriptedRandomSource>(every));
        shot->attackType = c.attackType;
        shot->damage = c.damage;
        int wins = 0;
        for (int draw = 0; draw <= 100; ++draw)
            wins += shot->FreezingStatus() ? 1 : 0;
        EXPECT_EQ(wins, c.wins) << "damage " << c.damage;
    }
    // The script is empty, so there is no number to hand out and the call has to return false
    // before it rolls.
    engine::Random::SetSource(std::make_unique<engine::ScriptedRandomSource>(std::vector<double>{}));
    shot->attackType = static_cast<int>(AttackType::Straight);
    EXPECT_FALSE(shot->FreezingStatus()) << "no draw for another type";
    // The source is shared by the whole program, so the empty script must not stay behind for
    // later tests.
    engine::Random::ResetSource();
}

TEST_F(AttackHitTest, AHitShowsTheAreaHitAndEndsAShotThatDoesNotPierce) {
    Attack* shot = Still(AttackKind::Ranged, LayerName::Player, {});
    // Overwrites the effect number that Still filled in, which is why the first hit shows effect 4
    // and the piercing one, left as filled, shows 2.
    shot->damageNum = 4;
    EXPECT_FLOAT_EQ(shot->GetDamage({1.0f, 2.0f, 0.0f}), 10.0f);
    EXPECT_FALSE(Flies(*shot));
    Attack* piercing = Still(AttackKind::Ranged, LayerName::Player, {});
    piercing->piercingOn = true;
    piercing->GetDamage({1.0f, 2.0f, 0.0f});
    EXPECT_TRUE(Flies(*piercing));
    EXPECT_EQ(effects->shown, (std::vector<std::string>{"damage 4 x0 10", "damage 2 x0 10"}));
    Attack* blocked = Still(AttackKind::Ranged, LayerName::Player, {});
    // The direct call stands for a block without a collision partner: the shot ends with splinters
    // and no area hit.
    blocked->EffectAction(0);
    EXPECT_FALSE(Flies(*blocked));
    EXPECT_EQ(effects->shown.back(), "splinter");
}

TEST_F(AttackHitTest, ShaderEffectsOfAShotAreOnlyForHighQualityInBattle) {
    const struct Case {
        bool quality;
        const char* scene;
        bool on;
    } cases[]{{true, "InGameScene", true}, {false, "InGameScene", false}, {true, "MainScene", false}};
    Attack* shot = Still(AttackKind::Ranged, LayerName::Player, {});
    auto* glow = shot->gameObject()->AddComponent<engine::SpriteShaderEffect>();
    for (const Case& c : cases) {
        GameStatic::isQuality = c.quality;
        GameStatic::currentSceneName = c.scene;
        // A case that switches the effects off replaces the material with the default one, so each
        // case starts from a fresh material of its own.
        shot->_spriteRenderer->material = std::make_shared<engine::Material>("Glow");
        // The settings are read while the shot is being filled, so quality and scene have to be
        // set before this call.
        shot->SetAttackInfo({}, 1.0f, 1.0f, 1.0f, 0.0f, 0, 0, 1, 0);
        EXPECT_EQ(glow->enabled(), c.on) << c.scene;
        EXPECT_EQ(shot->_spriteRenderer->material == engine::SpriteRenderer::DefaultMaterial(), !c.on) << c.scene;
    }
    // Both settings are static and would otherwise reach the tests that run after this one.
    GameStatic::isQuality = false;
    GameStatic::currentSceneName.clear();
}

// Direction and distance use different points. The direction aims one unit above the target, so a
// target at (3, 0) gives (3, 1) normalized. The distance runs to the target itself: one at height
// 12 gives 12, not 13. Anything nearer than the range of 10 is raised to 10.
TEST_F(AttackHitTest, AnAimedAttackFliesAtLeastItsRangeTowardsItsTargetLiftedByOneUnit) {
    const struct Case {
        const char* what;
        bool withTarget;
        Vector3 target;
        float distance;
        Vector3 dir;
    } cases[]{
        {"a close target", true, {3.0f, 0.0f, 0.0f}, 10.0f, Vector3(3.0f, 1.0f, 0.0f).normalized()},
        {"a far target", true, {0.0f, 12.0f, 0.0f}, 12.0f, Vector3::up},
        {"no target: its range straight up", false, {}, 10.0f, Vector3::up},
    };
    for (const Case& c : cases) {
        Attack* shot = Still(AttackKind::Ranged, LayerName::Player, {});
        // The flight time is worked out inside SetTarget from this speed, so it is set first: 10
        // units take 2 seconds and 12 units take 2.4.
        shot->moveSpeed = 5.0f;
        // A time already flown, so that the check for zero shows that aiming restarts the clock.
        shot->moveLifeTime = 1.0f;
        shot->SetTarget(c.withTarget ? Foe(c.target) : nullptr);
        EXPECT_FLOAT_EQ(shot->targetDistance, c.distance) << c.what;
        EXPECT_FLOAT_EQ(shot->lifeTime, c.distance / 5.0f) << c.what;
        EXPECT_FLOAT_EQ(shot->moveLifeTime, 0.0f) << c.what;
        EXPECT_NEAR(shot->dir.x, c.dir.x, 1e-6f) << c.what;
        EXPECT_NEAR(shot->dir.y, c.dir.y, 1e-6f) << c.what;
        shot->ActiveOff(0);
    }
}

// The tests of this group do not step the world after the fixture is built, so effects and state
// are checked right after the call that ends the attack.
class AttackEndTest : public AttackTest {
protected:
    // A shot of the type by the member, filled and in flight, with no motion.
    Attack* Shot(AttackType type, Player* owner, bool isSkille = false) {
        Attack* shot = manager->CreateAttack(type, *owner, Vector3::up, false, isSkille);
        shot->attackFunc = nullptr;
        return shot;
    }
};

// The status passed to ActiveOff decides whether these types run their follow-up: 1 does and 0
// does not. Effect 3 and damage 10 come from the member's row and stats. Whatever the status, the
// end clears the type to -1 and drops the owner, so a follow-up needs both before that.
TEST_F(AttackEndTest, EachTypeRunsItsFollowUpWhenItEnds) {
    const struct Case {
        AttackType type;
        int status;
        std::vector<std::string> shown;
    } cases[]{
        {AttackType::EffectAttack, 1, {"damage 3 x0 10"}},
        {AttackType::EffectAttack, 0, {}},
        // Tier 1 and skill level 1: three embers.
        {AttackType::EmberDrop, 1, {"damage 11 x0 10", "damage 11 x0 10", "damage 11 x0 10"}},
        {AttackType::EmberDrop, 0, {}},
        {AttackType::Straight, 1, {}},
    };
    for (const Case& c : cases) {
        effects->shown.clear();
        Player* member = Member();
        member->myTier = 1;
        member->addSkillLevel = 1;
        Attack* shot = Shot(c.type, member);
        shot->ActiveOff(c.status);
        EXPECT_EQ(effects->shown, c.shown) << static_cast<int>(c.type) << " status " << c.status;
        EXPECT_FALSE(Flies(*shot));
        EXPECT_EQ(shot->attackType, -1);
        EXPECT_FALSE(shot->attackOwner);
    }
}

TEST_F(AttackEndTest, AShieldBoomSendsAShockWaveOfWhatItBlocked) {
    Attack* shield = Shot(AttackType::ShieldBoom, Member());
    shield->shiledCount = 2;
    shield->ActiveOff(0);
    // The blocked count travels as the separate added value, "x2", while the damage stays at the
    // member's 10. Status 0 is enough here, unlike for the types in the test above.
    EXPECT_EQ(effects->shown, (std::vector<std::string>{"damage 15 x2 10"}));
}

TEST_F(AttackEndTest, AnEmberDropWithoutAnOwnerDropsNothingAndStillEnds) {
    engine::LogCapture log;
    Attack* shot = Shot(AttackType::EmberDrop, Member());
    shot->attackOwner.reset();
    shot->ActiveOff(1);
    EXPECT_TRUE(effects->shown.empty());
    EXPECT_FALSE(Flies(*shot));
    EXPECT_EQ(shot->attackType, -1);
    // A missing owner is an ordinary case for the ending attack, so it must not be logged as an
    // error or a warning.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AttackEndTest, AChargeShowsItsUnitAgainAndABatterResortsTheSquad) {
    Player* dasher = Member();
    Attack* dash = Shot(AttackType::DashAttack, dasher);
    dasher->gameObject()->SetActive(false);
    dash->ActiveOff(0);
    EXPECT_TRUE(Shown(*dasher));

    // The squad list out of range order, so that a re-sort shows.
    dasher->applyStats[1] = 900.0f;
    Player* batter = Member({1.0f, -5.0f, 0.0f});
    const std::vector<engine::Ref<Player>>& squadList = UnitManager::Instance().players;
    Attack* swing = Shot(AttackType::DashingBatter, batter);
    batter->gameObject()->SetActive(false);
    // Moves the attack away from its unit, so that the two effects below can be told apart by
    // place.
    swing->transform()->SetPosition({2.0f, 3.0f, 0.0f});
    swing->ActiveOff(0);
    EXPECT_TRUE(Shown(*batter));
    EXPECT_EQ(squadList.front().get(), batter) << "the squad by range again";
    EXPECT_EQ(effects->shown, (std::vector<std::string>{"etc 6", "etc 6"}));
    // The first effect is shown one unit below the attack at (2, 3), the second one unit below the
    // batter at (1, -5). The dash added no effect of its own.
    EXPECT_EQ(effects->at[0], Vector3(2.0f, 2.0f, 0.0f));
    EXPECT_EQ(effects->at[1], Vector3(1.0f, -6.0f, 0.0f));

    Attack* fallen = Shot(AttackType::DashingBatter, batter);
    batter->die = true;
    batter->gameObject()->SetActive(false);
    // With range 1000 a sort would move the batter behind the dasher's 900, so finding it still in
    // front shows that no sort ran.
    batter->applyStats[1] = 1000.0f;
    fallen->ActiveOff(0);
    EXPECT_FALSE(Shown(*batter)) << "a fallen batter stays hidden";
    EXPECT_EQ(squadList.front().get(), batter) << "and the squad is not re-sorted";
}

TEST_F(AttackEndTest, SkillShotsAreCountedOnTheirOwnerUntilTheyEnd) {
    Player* hero = Hero();
    Attack* first = Shot(AttackType::Straight, hero, true);
    Attack* second = Shot(AttackType::Straight, hero, true);
    EXPECT_EQ(hero->skilleCount, 2);
    EXPECT_FALSE(hero->lastAttack) << "skill shots are not the unit's last attack";
    first->ActiveOff(0);
    // OffSkille must take the shot off the owner's count by itself, as ActiveOff does for the
    // first one.
    second->OffSkille();
    EXPECT_EQ(hero->skilleCount, 0);
    Attack* normal = Shot(AttackType::Straight, hero);
    normal->ActiveOff(0);
    // A normal shot was never counted, so its end must leave the count at 0 and not take it to -1.
    EXPECT_EQ(hero->skilleCount, 0);
    EXPECT_EQ(hero->lastAttack.get(), normal);

    Attack* orb = Shot(AttackType::Telekinesis, hero, true);
    hero->isUsingSkill = true;
    // The count was 0 before this orb, so its end brings it from 1 back to 0, which is what ends
    // the skill.
    orb->ActiveOff(0);
    EXPECT_FALSE(hero->isUsingSkill) << "the last orb ends the skill";
    EXPECT_EQ(hero->skilleCount, 0);
}

// The area hit must be dealt once even when two causes end the same attack, so the second call may
// not add another record.
TEST_F(AttackEndTest, AnAttackEndedTwiceRunsNoSecondFollowUp) {
    Attack* shot = Shot(AttackType::EffectAttack, Member());
    shot->ActiveOff(1);
    shot->ActiveOff(1);
    EXPECT_EQ(effects->shown.size(), 1u);
}

} // namespace

} // namespace battle_attack_AttackTest
