/*
 * Drives single squad units through a running battle scene and checks how hits, shields, evasion,
 * stats, timers, revival and leaving the squad change them. Tests fill the user data with heroes,
 * normal units and worn items, start a stage, then act on the units that stage created. Hits
 * arrive either through a direct SetDamaged call or as a placed shot whose contact comes with the
 * next world step. Chance is pinned by swapping the random source around a hit, and timing is
 * measured in stepped frames. Where a test loops over cases, it clears the user data before
 * building each new squad.
 */
#include "SquadTest.h"

#include "battle/field/CameraSetting.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

#include <string>

namespace battle_PlayerTest {

namespace {

using battle::test::FakeShot;
using battle::test::FieldEnemies;
using battle::test::RollSource;
using battle::test::SquadTest;
using engine::Vector3;

class PlayerTest : public SquadTest {
protected:
    // A shot of that kind lands on the unit through a trigger contact.
    FakeShot* ShootAt(Player& unit, AttackKind kind) {
        // The contact is only delivered by the physics step, so the shot has to be placed first.
        // That one step also runs timers and other frame logic, which callers with tight
        // tolerances must allow for.
        FakeShot* shot = FakeShot::Place(unit.MyPosition(), kind);
        world.Step();
        return shot;
    }
    // Runs `hit` with every whole-number draw giving `roll`.
    template <class F> void WithRoll(int roll, F&& hit) {
        // The fixed source is global, so it also answers draws made by other objects while `hit`
        // runs. Resetting it straight after keeps later steps on the normal source.
        engine::Random::SetSource(std::make_unique<RollSource>(roll));
        hit();
        engine::Random::ResetSource();
    }
    // Looks the unit up by address in the manager's playUnits, the list a unit enters when it
    // falls for good. A unit brought back by its free revival does not appear there.
    bool Fallen(const Player& unit) const {
        return std::any_of(manager->playUnits.begin(), manager->playUnits.end(),
                           [&](const engine::Ref<Player>& p) { return p == &unit; });
    }
};

// The bound is inclusive, which gives the extra one: tier 0 has 20 percent and evades rolls 80 to
// 100, that is 21 rolls; tier 5 has 45 percent and evades 55 to 100, that is 46.
TEST_F(PlayerTest, EvasionHoldsForFiveTimesTheArmourTierPlusTwentyOneOfAHundredRolls) {
    for (int tier = 0; tier <= 5; ++tier) {
        SCOPED_TRACE(tier);
        UserData::Instance().Clear();
        Hero(0, 1);
        Wear(0, 1, tier, 1);
        Begin(StageType::CampaignStage);
        Player& unit = At(0);
        EXPECT_EQ(unit.isWearItem, 1);
        EXPECT_EQ(unit.evasionPercentage, 5.0f * static_cast<float>(tier) + 20.0f);
        Exposed(unit);
        // Charges take every shot that is not evaded.
        unit.AddShield(1000);
        // The shot sits away from the unit and is handed to SetDamaged directly, so one shot
        // serves all 100 rolls without a world step in between.
        FakeShot* shot = FakeShot::Place({9.0f, 9.0f, 0.0f}, AttackKind::Ranged);
        int evaded = 0;
        for (int roll = 1; roll <= 100; ++roll) {
            // A hit that lands costs a charge, so an unchanged count means the roll was evaded.
            // With 1000 extra charges the 100 rolls cannot use them up.
            const int before = unit.shiled;
            WithRoll(roll, [&] { unit.SetDamaged(static_cast<IAttackHit&>(*shot)); });
            evaded += unit.shiled == before ? 1 : 0;
        }
        EXPECT_EQ(evaded, 5 * tier + 21) << "rolls from 80 - 5 x tier to 100";
    }
}

TEST_F(PlayerTest, AUnitWithoutEvasionNeverEvadesAndAShotOnNoChargeDownsItLeavingMinusOne) {
    Hero(3, 1);
    Begin(StageType::CampaignStage);
    Player& unit = At(0);
    // With the bound of the evasion test, minus one would need a roll of 101, so even the highest
    // roll, 100, does not evade.
    EXPECT_EQ(unit.evasionPercentage, -1.0f);
    Exposed(unit);
    WithRoll(100, [&] { ShootAt(unit, AttackKind::Ranged); });
    EXPECT_TRUE(unit.die);
    EXPECT_TRUE(Fallen(unit));
    EXPECT_TRUE(Squad().empty());
    // The shot takes one from a count that was already 0. Adding one charge to -1 then has to give
    // 1, not 0, so a plain sum would break the card.
    EXPECT_EQ(unit.shiled, -1);
    unit.AddShield(1);
    EXPECT_EQ(unit.shiled, 1) << "a shield card gives at least one charge";
}

// The recharge time falls by 10 for each tier: 120 at tier 0, 90 at tier 3, 70 at tier 5. The unit
// of the last pass, tier 5, is still in play after the loop and serves the rest of the test.
TEST_F(PlayerTest, TheBatteryShieldRechargesOnlyFromExactlyNoCharge) {
    for (int tier : {0, 3, 5}) {
        UserData::Instance().Clear();
        Hero(1, 1);
        Wear(1, 0, tier, 1);
        Begin(StageType::CampaignStage);
        EXPECT_EQ(At(0).shiledBatteryTime, 120.0f - 10.0f * static_cast<float>(tier)) << tier;
    }
    Player& unit = At(0);
    EXPECT_EQ(unit.shiled, 1) << "the first charge comes at once";
    EXPECT_TRUE(unit.equipmentEffects[0]->activeSelf());
    Exposed(unit);
    // Shortens the wait from 70 to 0.5, so that stepping 0.6 covers one full recharge.
    unit.shiledBatteryTime = 0.5f;
    // The cast picks the body-contact overload rather than the one for shots. The unit stands in
    // as its own opponent, since the call needs no more than some UnitBase.
    EXPECT_EQ(unit.SetDamaged(static_cast<UnitBase&>(unit)), 0) << "the charge takes the contact";
    EXPECT_EQ(unit.shiled, 0);
    EXPECT_FALSE(unit.equipmentEffects[0]->activeSelf());
    world.Step(Frames(0.6f));
    EXPECT_EQ(unit.shiled, 1);
    // A unit whose evaded contact left it below zero stays there.
    unit.shiled = -1;
    // Four recharge times pass without a charge, which shows that the battery waits for a count of
    // exactly 0 and not for any count below 1.
    world.Step(Frames(2.0f));
    EXPECT_EQ(unit.shiled, -1);
}

// The charges follow 1 + tier / 2 in whole numbers, so tiers 2 and 3 both give 2. The mark for n
// charges is effect slot n; slot 0 belongs to the battery shield.
TEST_F(PlayerTest, AShieldArmourGivesChargesByItsTierAndEachSpentChargeHidesItsMark) {
    struct Case {
        int tier;
        int charges;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{4, 3}, Case{5, 3}}) {
        SCOPED_TRACE(c.tier);
        UserData::Instance().Clear();
        Hero(3, 1);
        Wear(3, 2, c.tier, 1);
        Begin(StageType::CampaignStage);
        Player& unit = At(0);
        ASSERT_EQ(unit.isWearItem, 2);
        EXPECT_EQ(unit.shiled, c.charges);
        EXPECT_TRUE(unit.equipmentEffects[static_cast<std::size_t>(c.charges)]->activeSelf());
        Exposed(unit);
        // With 3 charges, `left` runs 2, 1, 0 and the marks hidden are 3, 2, 1. The unit must
        // survive each of these shots, including the one that takes the last charge.
        for (int left = c.charges - 1; left >= 0; --left) {
            // Switched off before each shot, so that finding it active afterwards proves this very
            // shot turned it on.
            manager->shieldOff->SetActive(false);
            ShootAt(unit, AttackKind::Ranged);
            EXPECT_FALSE(unit.die);
            EXPECT_EQ(unit.shiled, left);
            EXPECT_FALSE(unit.equipmentEffects[static_cast<std::size_t>(left + 1)]->activeSelf());
            EXPECT_TRUE(manager->shieldOff->activeSelf()) << "the shield-break flash";
        }
        ShootAt(unit, AttackKind::Ranged);
        EXPECT_TRUE(unit.die) << "the shot after the last charge downs the unit";
    }
}

// applyStats holds damage at 0, range at 1 and delay at 2. Range gains the same amount in campaign
// and endless, 33.8 for the tier 2 hero and 20.8 for the tier 1 normal unit, so neither level nor
// equipment moves it here.
TEST_F(PlayerTest, TheAppliedStatsFollowTheStageKindTheUnitKindAndTheHerosEquipment) {
    // Hero 3: damage 29, delay 35.5, range 960. Normal unit 4: damage 18, delay 46, range 840.
    struct Case {
        const char* what;
        StageType stage;
        bool hero;
        float damage;
        float delay;
        float range;
    };
    const Case cases[] = {
        {"hero, tier 2, level 5, weapon and armour", StageType::CampaignStage, true, 157.46619f, 32.947407f, 993.8f},
        {"normal unit, tier 1, level 3", StageType::CampaignStage, false, 42.12f, 44.086699f, 860.8f},
        {"endless hero, tier 2, four level-ups, equipment ignored", StageType::Endless, true, 73.08f, 33.822264f,
         993.8f},
        {"endless normal unit, tier 1, four level-ups", StageType::Endless, false, 36.72f, 43.910352f, 860.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserData::Instance().Clear();
        std::shared_ptr<Item> weapon;
        std::shared_ptr<Item> armour;
        // Both hero rows get the same two items. Only the campaign row may show them in its
        // numbers.
        if (c.hero) {
            weapon = Wear(3, 6, 3, 10);
            armour = Wear(3, 2, 1, 4);
        }
        if (c.stage == StageType::Endless) {
            // An endless stage takes its starting unit from this entry, given as kind, number and
            // tier, instead of from the squad the campaign rows set up.
            UserData::Instance().endlessEnterUnit = c.hero ? PlayerManager::UnitInfo{UnitType::Hero, 3, 2}
                                                           : PlayerManager::UnitInfo{UnitType::Normal, 4, 1};
        } else if (c.hero) {
            Hero(3, 2, 5);
        } else {
            Normal(4, 1, 3);
        }
        Begin(c.stage);
        Player& unit = At(0);
        // The items are put on the unit by hand before the four level-ups, so the stats are worked
        // out with equipment present and the expected values show that it is left out.
        if (c.stage == StageType::Endless) {
            unit.weapon = weapon;
            unit.armor = armour;
            for (int up = 0; up < 4; ++up)
                manager->EndlessLevelUp();
        }
        EXPECT_NEAR(unit.applyStats[0], c.damage, c.damage * 1e-5f);
        EXPECT_NEAR(unit.applyStats[2], c.delay, c.delay * 1e-5f);
        EXPECT_NEAR(unit.applyStats[1], c.range, c.range * 1e-5f);
    }
}

// The voice prefix is the index padded to two digits plus a 0: hero 7 gives "070", normal unit 4
// has index 1004 and gives "10040". The shot origin is the unit's second child, higher on a hero
// than on a normal unit.
TEST_F(PlayerTest, TheSetUpNamesTheVoicesPlacesTheShotOriginAndFiresTheFirstShotAtOnce) {
    Hero(7, 1);
    Normal(4, 0);
    Begin(StageType::CampaignStage);
    struct Case {
        int playerIndex;
        const char* voices;
        float originY;
    };
    for (const Case& c : {Case{7, "kr_hero070", 0.4f}, Case{1004, "kr_hero10040", 0.3f}}) {
        SCOPED_TRACE(c.playerIndex);
        // Searches by index because the order of the squad is not assumed. The assertion below
        // must come before the iterator is dereferenced.
        const auto found = std::find_if(Squad().begin(), Squad().end(),
                                        [&](const engine::Ref<Player>& p) { return p->GetIndex() == c.playerIndex; });
        ASSERT_NE(found, Squad().end());
        const Player& unit = **found;
        EXPECT_EQ(unit.soundName, c.voices);
        const engine::Transform* origin = unit.transform()->GetChild(1);
        EXPECT_TRUE(origin->gameObject()->activeSelf());
        EXPECT_EQ(origin->localPosition(), (Vector3{0.0f, c.originY, 0.0f}));
        EXPECT_FALSE(unit.die);
    }
    // The attack timers start full: one shot each in the first frames, the next a period later.
    EXPECT_EQ(weapon->ShotsOf(7, false), 1);
    EXPECT_EQ(weapon->ShotsOf(1004, false), 1);
}

// Evasion prevents the fall but not the count: the evaded contact still takes the shield from 0 to
// -1. The second contact, with the lowest roll, is not evaded, answers 1 and downs the unit.
TEST_F(PlayerTest, AnEvadedContactLeavesTheShieldBelowZero) {
    Hero(0, 1);
    Wear(0, 1, 0, 1);
    Begin(StageType::CampaignStage);
    Player& unit = At(0);
    Exposed(unit);
    // Starts at a value that is neither of the expected answers, so a contact that was never made
    // would fail the check.
    int hit = -1;
    WithRoll(100, [&] { hit = unit.SetDamaged(static_cast<UnitBase&>(unit)); });
    EXPECT_EQ(hit, 0);
    EXPECT_EQ(unit.shiled, -1);
    EXPECT_FALSE(unit.die);
    EXPECT_TRUE(unit.equipmentEffects[4]->activeSelf()) << "the evasion flash";
    WithRoll(1, [&] { hit = unit.SetDamaged(static_cast<UnitBase&>(unit)); });
    EXPECT_EQ(hit, 1);
    EXPECT_TRUE(unit.die);
}

// The answer is 0 when join protection or a charge absorbs the contact, 2 when the dash does, and
// 1 when the unit falls. Only the dash case pays with gauge.
TEST_F(PlayerTest, BodyContactAnswersByTheMembersProtection) {
    struct Case {
        const char* what;
        bool joinProtection;
        bool dashInvincible;
        int charges;
        int answer;
        bool falls;
    };
    for (const Case& c : {Case{"just joined", true, false, 0, 0, false}, Case{"dashing", false, true, 0, 2, false},
                          Case{"one charge", false, false, 1, 0, false}, Case{"no charge", false, false, 0, 1, true}}) {
        SCOPED_TRACE(c.what);
        UserData::Instance().Clear();
        Hero(3, 1);
        Begin(StageType::CampaignStage);
        Player& unit = At(0);
        // A free revival would clear `die` again within the same call, and the "no charge" case
        // could not see the fall.
        unit.SetResurrection(false);
        // Two flags with similar names: isInvincibility is the protection after joining,
        // isInvincible the one during a dash. They lead to different answers, so they must not be
        // swapped.
        unit.isInvincibility = c.joinProtection;
        unit.SetInvincible(c.dashInvincible);
        unit.shiled = c.charges;
        const float gauge = data->boostergauge;
        int answer = -1;
        WithRoll(1, [&] { answer = unit.SetDamaged(static_cast<UnitBase&>(unit)); });
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(unit.die, c.falls);
        EXPECT_EQ(data->boostergauge < gauge, c.dashInvincible) << "a hit while dashing costs gauge";
    }
}

// An arrow shield stops a ranged shot, which then plays its effect and ends without dealing
// damage, but lets a physical one through. A ghost shot downs the unit without a damage call and
// ends. Under the invincibility shield a magical shot still makes its damage call, yet the unit
// stays up.
TEST_F(PlayerTest, ShotsMeetTheRowsShieldByTheirKind) {
    struct Case {
        ShieldType shield;
        AttackKind kind;
        bool falls;
        int damageCalls;
        int effectActions;
        int endings;
    };
    for (const Case& c : {Case{ShieldType::None, AttackKind::Ranged, true, 1, 0, 0},
                          Case{ShieldType::Arrow, AttackKind::Ranged, false, 0, 1, 1},
                          Case{ShieldType::Arrow, AttackKind::Physical, true, 1, 0, 0},
                          Case{ShieldType::None, AttackKind::Ghost, true, 0, 0, 1},
                          Case{ShieldType::Invincibility, AttackKind::Magical, false, 1, 0, 0}}) {
        // Packs both enums into one number for the failure message, with the shield in the tens
        // and the attack kind in the units.
        SCOPED_TRACE(static_cast<int>(c.shield) * 10 + static_cast<int>(c.kind));
        UserData::Instance().Clear();
        Hero(3, 1);
        Begin(StageType::CampaignStage);
        Player& unit = At(0);
        Exposed(unit);
        unit.playerData.shieldType = c.shield;
        FakeShot* shot = nullptr;
        WithRoll(1, [&] { shot = ShootAt(unit, c.kind); });
        EXPECT_EQ(unit.die, c.falls);
        EXPECT_EQ(shot->damageCalls, c.damageCalls);
        EXPECT_EQ(shot->effectActions, c.effectActions);
        EXPECT_EQ(shot->endings, c.endings);
    }
}

TEST_F(PlayerTest, ADashInvincibleMemberTakesAShotOnTheGaugeButAMagicalShotStillDownsIt) {
    Hero(3, 1);
    Begin(StageType::CampaignStage);
    Player& unit = At(0);
    Exposed(unit);
    // Starting the dash through the shared data, not on the unit, also checks that the booster
    // passes its invincibility on to the squad.
    data->SetBooster(true);
    ASSERT_TRUE(unit.isInvincible);
    const float gauge = data->boostergauge;
    WithRoll(1, [&] { ShootAt(unit, AttackKind::Ranged); });
    EXPECT_FALSE(unit.die);
    // ShootAt steps one frame with the dash on, so the gauge is compared with a tolerance of 5
    // rather than exactly.
    EXPECT_NEAR(data->boostergauge, gauge - 0.8f * data->maxBoostergauge, 5.0f) << "the gauge pays 80 %";
    EXPECT_EQ(effects->etcs, std::vector<int>{7});
    WithRoll(1, [&] { ShootAt(unit, AttackKind::Magical); });
    EXPECT_TRUE(unit.die);
}

// With a period p the shots fall at about 0, p, 2p, 3p, 4p, 5p, then 8p and 9p: the reload adds
// two periods to the usual one.
TEST_F(PlayerTest, AGunFiresSixShotsAtItsRhythmThenReloadsForTwoMorePeriods) {
    Normal(8, 0);
    Begin(StageType::CampaignStage);
    Player& gun = At(0);
    ASSERT_EQ(gun.playerData.attackType, static_cast<int>(AttackType::Gun));
    const float period = gun.applyStats[2];
    // The run has to cover at least nine periods, because the checks below read eight shots. A
    // much slower gun would need a longer run.
    world.Step(Frames(12.0f));
    std::vector<int> frames;
    for (const auto& shot : weapon->shots)
        if (shot.playerIndex == 1008) frames.push_back(shot.frame);
    ASSERT_GE(frames.size(), 8u);
    // Shot 1 comes at once (the timer starts full); shots 2 to 6 one period apart, shot 7 three.
    for (std::size_t i = 1; i < 6; ++i)
        EXPECT_NEAR(frames[i] - frames[i - 1], period, 1.0f) << i;
    EXPECT_NEAR(frames[6] - frames[5], 3.0f * period, 1.5f);
    EXPECT_NEAR(frames[7] - frames[6], period, 1.0f);
}

// A period of 35.5, for example, takes 36 frames at normal speed and 18 in a season stage, since
// 17.75 is rounded up.
TEST_F(PlayerTest, ASeasonStageRunsTheAttackAndSkillTimersTwiceAsFast) {
    for (const StageType type : {StageType::CampaignStage, StageType::Season}) {
        SCOPED_TRACE(static_cast<int>(type));
        UserData::Instance().Clear();
        Hero(3, 2);
        Begin(type);
        const Player& hero = At(0);
        const float speed = type == StageType::Season ? 2.0f : 1.0f;
        world.Step(Frames(40.0f));
        // Each timer gains `speed` sixtieths a frame, so a period of p sixtieths takes p / speed frames,
        // rounded up to whole frames.
        for (const bool skill : {false, true}) {
            std::vector<int> frames;
            for (const auto& shot : weapon->shots)
                if (shot.isSkille == skill) frames.push_back(shot.frame);
            // Three shots ensure that the last gap does not start at the first shot, which may
            // come early because its timer need not start empty.
            ASSERT_GE(frames.size(), 3u) << skill;
            const float period = skill ? hero.maxSkilleTime() : hero.applyStats[2];
            EXPECT_NEAR(frames.back() - frames[frames.size() - 2], std::ceil(period / speed), 1.0f) << skill;
        }
    }
}

TEST_F(PlayerTest, AHeroOfTierZeroHasNoSkillUntilASkillUpSetsIt) {
    Hero(3, 0);
    Begin(StageType::CampaignStage);
    Player& hero = At(0);
    EXPECT_FALSE(hero.isSkille);
    EXPECT_FALSE(hero.gauge->activeSelf());
    world.Step(Frames(20.0f));
    EXPECT_EQ(weapon->ShotsOf(3, true), 0);
    // The skill-up card.
    hero.isSkille = true;
    ++hero.addSkillLevel;
    // Called after the flag and the level are set, since it is the call that puts them into effect
    // and brings up the gauge.
    hero.SetSkill();
    EXPECT_TRUE(hero.gauge->activeSelf());
    // The cast drops the fraction of the period; the two extra frames make up for it and still
    // stay short of a second skill.
    world.Step(static_cast<int>(hero.maxSkilleTime()) + 2);
    EXPECT_EQ(weapon->ShotsOf(3, true), 1);
}

// The skill timer keeps filling during a dash while the firing is held back, so the stored charge
// goes off in the first frame after the dash ends.
TEST_F(PlayerTest, ADashChargesTheSkillButTheSkillFiresOnlyInTheFirstFrameAfterIt) {
    Hero(3, 2);
    Begin(StageType::CampaignStage);
    Player& hero = At(0);
    world.Step(Frames(0.5f));
    const int before = weapon->ShotsOf(3, true);
    data->SetBooster(true);
    ASSERT_TRUE(data->booster);
    const int period = static_cast<int>(hero.maxSkilleTime()) + 2;
    world.Step(std::min(period, Frames(3.0f)));
    // Refills the gauge halfway, so that the dash does not run dry before a full skill period has
    // passed under it.
    data->boostergauge = data->maxBoostergauge;
    world.Step(period);
    EXPECT_EQ(weapon->ShotsOf(3, true), before) << "no skill during the dash";
    EXPECT_GE(hero.skilleDelay, hero.maxSkilleTime()) << "but the skill charged";
    data->SetBooster(false);
    world.Step();
    EXPECT_EQ(weapon->ShotsOf(3, true), before + 1);
}

// A death voice is the unit's voice prefix, then 4, then a digit from 0 to 4. All five clips are
// registered for both heroes and their starts summed, so the check does not depend on which digit
// is drawn.
TEST_F(PlayerTest, AFreeRevivalBringsTheUnitBackInTheStepItFellWithoutTheDeathVoice) {
    SoundSystem& sound = PlaceSoundSystem();
    for (int digit = 0; digit < 5; ++digit)
        for (const char* hero : {"kr_hero0304", "kr_hero0504"})
            sound.SetInGameVoice(engine::AudioClip::Create(hero + std::to_string(digit), 0.1f));
    Hero(3, 1);
    Hero(5, 1);
    Begin(StageType::CampaignStage);
    Player& revived = At(0).playerData.playerIndex == 3 ? At(0) : At(1);
    Player& other = &revived == &At(0) ? At(1) : At(0);
    ASSERT_TRUE(revived.resurrection);
    ASSERT_TRUE(revived.firstEnterBuf->activeSelf());
    // Lifts only the join protection. The free revival must stay in place, as it is what this
    // contact is meant to use up.
    revived.isInvincibility = false;
    WithRoll(1, [&] { revived.SetDamaged(static_cast<UnitBase&>(revived)); });
    EXPECT_FALSE(revived.die);
    EXPECT_FALSE(revived.resurrection);
    EXPECT_FALSE(revived.firstEnterBuf->activeSelf());
    EXPECT_TRUE(manager->playUnits.empty());
    EXPECT_EQ(Squad().size(), 2u);
    EXPECT_TRUE(manager->IsResurrectionInvincibility());
    int voices = 0;
    for (int digit = 0; digit < 5; ++digit)
        voices += audio().Starts("kr_hero0304" + std::to_string(digit));
    EXPECT_EQ(voices, 0);
    // Waits out the invincibility the revival gave the squad; until then the other unit could not
    // be downed.
    world.Step(Frames(3.5f));
    Exposed(other);
    WithRoll(1, [&] { other.SetDamaged(static_cast<UnitBase&>(other)); });
    EXPECT_TRUE(other.die);
    voices = 0;
    for (int digit = 0; digit < 5; ++digit)
        voices += audio().Starts("kr_hero0504" + std::to_string(digit));
    EXPECT_EQ(voices, 1) << "a fall without a free revival speaks";
}

// The zone is a wide trigger that keeps touching the unit after the squad's 0.5 of invincibility
// has run out. Entry was the only moment it could act, so the unit lives on.
TEST_F(PlayerTest, TheKillZoneActsOnContactEntryOnly) {
    Hero(3, 1);
    Begin(StageType::CampaignStage);
    Player& unit = At(0);
    Exposed(unit);
    manager->SetInvincible(0.5f);
    engine::GameObject* zone = engine::GameObject::Create("KillZone");
    zone->layer = Player::KillZoneLayer;
    auto* collider = zone->AddComponent<engine::CircleCollider2D>();
    collider->isTrigger = true;
    collider->radius = 3.0f;
    zone->transform()->SetPosition(unit.MyPosition());
    world.Step(2);
    EXPECT_FALSE(unit.die) << "the squad's invincibility holds at the entry";
    world.Step(Frames(1.0f));
    // Centres the zone on the unit again so that the overlap goes on, now without any protection.
    zone->transform()->SetPosition(unit.MyPosition());
    world.Step(Frames(1.0f));
    EXPECT_FALSE(unit.die) << "staying in the zone does not fall the unit";
    EXPECT_TRUE(manager->playUnits.empty());
}

// Leaving takes two calls, one on the unit and one on the manager. The unit then rises by itself
// until it passes LeaveHeight, where it counts as fallen and its leaving flag is cleared.
TEST_F(PlayerTest, AUnitThatLeavesTheSquadDriftsUpAndFallsPastTheTop) {
    Hero(3, 1);
    Hero(5, 1);
    Begin(StageType::CampaignStage);
    Player& leaving = At(1);
    // Without this the fall at the top could be undone by the free revival, and the wait for `die`
    // would run out.
    leaving.SetResurrection(false);
    leaving.BreakawayArmy();
    manager->SetOffUnit(leaving);
    ASSERT_TRUE(world.StepUntil([&] { return leaving.die; }, Frames(12.0f)));
    EXPECT_GT(leaving.transform()->localPosition().y, Player::LeaveHeight);
    EXPECT_TRUE(Fallen(leaving));
    EXPECT_FALSE(leaving.leaveTeam);
    EXPECT_EQ(leaving.commonState, CommonState::Death);
}

} // namespace

} // namespace battle_PlayerTest
