/*
 * Runs whole stages with a squad and checks who joins, who leaves and which timed effects hold.
 * User data is filled first, then a stage begins and the manager builds the squad from it; later
 * units come in by record or by kind, and joining by kind can merge copies. Fallen units move from
 * the squad to a separate list from which a revival takes them back. Unit objects come from a pool
 * and are used again, so several tests look for values left over from an earlier unit. Tests that
 * begin more than one stage refill the user data in between.
 */
#include "SquadTest.h"

#include <set>

namespace battle_PlayerManagerTest {

namespace {

using battle::test::SquadTest;
using engine::Vector3;

class PlayerManagerTest : public SquadTest {
protected:
    // An owned unit joins after the stage start, as a rescued unit outside the endless mode does.
    Player* JoinOwned(const std::shared_ptr<CommonStatusInfo>& unit) {
        // The record has to be the last entry of enterUnits, because that entry is taken off
        // before the join.
        UserData::Instance().enterUnits.pop_back();
        return manager->PlayerActive(*unit, PlayerManager::SpawnPoint);
    }
    // Compares addresses rather than kind and tier, since a squad can hold equal units.
    bool InSquad(const Player& unit) {
        return std::any_of(Squad().begin(), Squad().end(), [&](const engine::Ref<Player>& p) { return p == &unit; });
    }
    bool Fallen(const Player& unit) const {
        return std::any_of(manager->playUnits.begin(), manager->playUnits.end(),
                           [&](const engine::Ref<Player>& p) { return p == &unit; });
    }
    // The squad's units of one kind and tier.
    int Count(int playerIndex, int tier) {
        // Skips empty references. Normal units count under 1000 plus their kind, so normal kind 2
        // is asked for as 1002.
        return static_cast<int>(std::count_if(Squad().begin(), Squad().end(), [&](const engine::Ref<Player>& p) {
            return p && p->playerData.playerIndex == playerIndex && p->myTier == tier;
        }));
    }
};

TEST_F(PlayerManagerTest, TheStageStartJoinsTheSquadOfTheStageKindWithoutShockWavesOrSkills) {
    Hero(3, 2);
    Normal(4, 1);
    Begin(StageType::CampaignStage);
    ASSERT_EQ(Squad().size(), 2u);
    for (const auto& unit : Squad()) {
        EXPECT_TRUE(unit->resurrection) << "the party's free revival";
        EXPECT_TRUE(unit->firstEnterBuf->activeSelf());
    }
    EXPECT_TRUE(effects->areaHits.empty());
    EXPECT_EQ(weapon->ShotsOf(3, true), 0) << "no skill cast on joining at the start";

    // The endless mode ignores the party of two and brings this one unit: normal kind 2 at tier 3,
    // found below as index 1002.
    UserData::Instance().endlessEnterUnit = {UnitType::Normal, 2, 3};
    Begin(StageType::Endless);
    ASSERT_EQ(Squad().size(), 1u);
    EXPECT_EQ(At(0).playerData.playerIndex, 1002);
    EXPECT_EQ(At(0).myTier, 3);
    EXPECT_FALSE(At(0).resurrection);

    Begin(StageType::Tutorial);
    ASSERT_EQ(Squad().size(), 2u);
    // A set, because the squad's order is not the point here, only which two heroes the tutorial
    // brings.
    std::set<int> heroes;
    for (const auto& unit : Squad()) {
        heroes.insert(unit->playerData.playerIndex);
        EXPECT_EQ(unit->myTier, 5);
        EXPECT_TRUE(unit->onceAttack) << "they hold their fire for the tutorial";
    }
    EXPECT_EQ(heroes, (std::set<int>{0, 7}));
    // Three seconds pass without a shot, so the hold is kept over time and not just set at the
    // start.
    world.Step(Frames(3.0f));
    EXPECT_TRUE(weapon->shots.empty());
    EXPECT_FALSE(data->isSkille);
}

TEST_F(PlayerManagerTest, AHeroJoiningAfterTheStartCastsItsSkillAndAShockWaveHitsAroundIt) {
    Normal(4, 1);
    Begin(StageType::CampaignStage);
    const Vector3 at{1.0f, -4.0f, 0.0f};
    Player* hero = manager->PlayerActive(*std::make_shared<Unit>(UnitType::Hero, 5, 1, 1, 0, true), at);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(weapon->ShotsOf(5, true), 1);
    // One wave, at the very position the hero joined at. The campaign squad before it caused none,
    // so this hit belongs to the late join.
    ASSERT_EQ(effects->areaHits.size(), 1u);
    EXPECT_EQ(effects->areaHits[0].first, at);
    EXPECT_EQ(effects->areaHits[0].second, 100.0f);
    EXPECT_FALSE(hero->resurrection);
}

TEST_F(PlayerManagerTest, ASquadOfOneFollowsTheFirstPlaceOfTheFirstFormation) {
    Hero(3, 1);
    Begin(StageType::CampaignStage);
    world.Step(Frames(1.0f));
    // The control point and the touch target are moved together here; after the switch to Button2
    // below, moving the point alone is enough.
    input->centerLine[0].x = 2.0f;
    touch->currentPosition = input->centerLine[0];
    world.Step(Frames(3.0f));
    EXPECT_NEAR(At(0).MyPosition().x, 2.0f, 0.05f);
    EXPECT_NEAR(At(0).MyPosition().y, input->centerLine[0].y, 0.05f);
    // Button2 places the head on its point at once.
    input->SetTouchType(TouchType::Button2);
    ASSERT_EQ(touch->GetTouchType(), TouchType::Button2);
    input->centerLine[0].x = -1.0f;
    world.Step();
    // A single step is allowed, so the tolerance is wider than the 0.05 used after three seconds
    // of following.
    EXPECT_NEAR(At(0).MyPosition().x, -1.0f, 0.2f);
}

TEST_F(PlayerManagerTest, SquadMembersStayWithinTheFieldsSides) {
    Hero(3, 1);
    Normal(1, 1);
    Begin(StageType::CampaignStage);
    // Puts four points at x = 9, far outside the limit of 4, so following the target would carry
    // the units over the side.
    input->centerLine.assign(4, {9.0f, -3.0f, 0.0f});
    touch->currentPosition = input->centerLine[0];
    world.Step(Frames(4.0f));
    for (const auto& unit : Squad())
        EXPECT_LE(unit->MyPosition().x, 4.0f);
}

TEST_F(PlayerManagerTest, TheEleventhUnitSortsTheSquadAndTheLowestTierNormalUnitLeavesForTheFallenList) {
    Hero(0, 1);
    Begin(StageType::CampaignStage);
    // Ten joins on top of the starting hero make eleven. Hero 2 has tier 0, below every normal
    // unit's, yet it must stay: the choice is made among normal units. Their lowest tier is 1,
    // shared by kinds 1, 3 and 6.
    const struct {
        bool hero;
        int index;
        int tier;
    } joins[]{{true, 1, 2},  {true, 2, 0},  {false, 0, 3}, {false, 1, 1}, {false, 2, 2},
              {false, 3, 1}, {false, 4, 4}, {false, 5, 3}, {true, 3, 1},  {false, 6, 1}};
    Player* weakest = nullptr;
    for (const auto& j : joins) {
        auto record = j.hero ? std::static_pointer_cast<CommonStatusInfo>(Hero(j.index, j.tier))
                             : std::static_pointer_cast<CommonStatusInfo>(Normal(j.index, j.tier));
        // The pointer is kept because the unit leaves the squad later in this loop and can then no
        // longer be found there.
        Player* unit = JoinOwned(record);
        // The first normal unit of the lowest tier, by squad order, is 1001 (the ranges sort 1001
        // before 1003 and 1006).
        if (!j.hero && j.index == 1) weakest = unit;
    }
    ASSERT_EQ(Squad().size(), 10u);
    ASSERT_NE(weakest, nullptr);
    EXPECT_FALSE(InSquad(*weakest));
    EXPECT_TRUE(weakest->leaveTeam);
    for (std::size_t i = 1; i < Squad().size(); ++i)
        EXPECT_LE(Squad()[i - 1]->applyStats[1], Squad()[i]->applyStats[1]) << "ordered by range, shortest first";
    // Leaving the squad is not yet a fall: the unit flies on alive for a while, and joins the
    // fallen list when it dies.
    ASSERT_TRUE(world.StepUntil([&] { return weakest->die; }, Frames(15.0f)));
    EXPECT_TRUE(Fallen(*weakest)) << "it flew off the top and fell";
    EXPECT_EQ(Squad().size(), 10u);
}

TEST_F(PlayerManagerTest, EqualRangesKeepTheirOrderAndShownUnitsSortAheadOfHiddenOnes) {
    Normal(4, 1);
    Begin(StageType::CampaignStage);
    // Three units of kind 4 and tier 1 have equal ranges. Joining by record leaves them unmerged,
    // so their order can be watched.
    Player* a = manager->PlayerActive(*std::make_shared<Item>(4, 0, 0, 1, 1, CommonStatusInfo::NoSlots), {});
    Player* b = manager->PlayerActive(*std::make_shared<Item>(4, 0, 0, 1, 1, CommonStatusInfo::NoSlots), {});
    ASSERT_EQ(Squad().size(), 3u);
    EXPECT_EQ(Squad()[1], a);
    EXPECT_EQ(Squad()[2], b);
    Player& first = At(0);
    // Hides the head without removing it. The sort must then give a, b, first: the shown two keep
    // their order and the hidden one goes last.
    first.ActiveOnElement(false);
    manager->ActiveSort();
    EXPECT_EQ(Squad()[0], a);
    EXPECT_EQ(Squad()[2], &first);
    EXPECT_EQ(input->centerLine[0].x, a->MyPosition().x) << "the control point moves to the new head";
}

TEST_F(PlayerManagerTest, EndlessCopiesMergeIntoTheNextTierAndTwoTopTierCopiesIntoOne) {
    UserData::Instance().endlessEnterUnit = {UnitType::Normal, 2, 4};
    Begin(StageType::Endless);
    // Both values are set on the unit already there, since a newcomer brings none; finding them on
    // the merged unit shows that they were carried over.
    At(0).addLevel = 3;
    At(0).endlessLevel = 2;
    const Vector3 at{1.5f, -4.0f, 0.0f};
    EXPECT_EQ(Join(UnitType::Normal, 2, 4, at), nullptr) << "the newcomer merged away";
    ASSERT_EQ(Squad().size(), 1u);
    Player& merged = At(0);
    EXPECT_EQ(merged.myTier, 5);
    EXPECT_EQ(merged.addLevel, 3);
    EXPECT_EQ(merged.endlessLevel, 2);
    EXPECT_NEAR(merged.MyPosition().x, at.x, 0.2f) << "at the newcomer's position";
    // Tier 5 is the top, so 5 and 5 give 5: the squad shrinks by one and no tier 6 appears.
    EXPECT_EQ(Join(UnitType::Normal, 2, 5, {-1.0f, -4.0f, 0.0f}), nullptr);
    ASSERT_EQ(Squad().size(), 1u);
    EXPECT_EQ(At(0).myTier, 5) << "two tier-5 copies make one tier-5 unit";

    // A merge that makes a tier the squad holds leaves the two equal units side by side; the next
    // copy of that tier merges the first two and stays itself.
    EXPECT_NE(Join(UnitType::Normal, 2, 3), nullptr);
    EXPECT_NE(Join(UnitType::Normal, 2, 2), nullptr) << "nothing of tier 2 yet: it joins";
    EXPECT_EQ(Count(1002, 2), 1);
    // The squad holds tiers 5, 3 and 2. The new 2 merges with the old one into a 3, giving 5, 3,
    // 3, and those two threes are left as they are.
    EXPECT_EQ(Join(UnitType::Normal, 2, 2), nullptr);
    EXPECT_EQ(Count(1002, 3), 2) << "the merge made a second tier 3, with no chain";
    // The two older threes become a 4 and the newcomer stays, giving 5, 4, 3. A null result
    // therefore says that a merge happened, not that the newcomer is gone.
    EXPECT_EQ(Join(UnitType::Normal, 2, 3, {2.5f, -4.0f, 0.0f}), nullptr) << "a merge happened";
    EXPECT_EQ(Count(1002, 3), 1);
    EXPECT_EQ(Count(1002, 4), 1);
    EXPECT_EQ(Count(1002, 5), 1);
    for (const auto& unit : Squad())
        if (unit->myTier == 3) {
            EXPECT_EQ(unit->MyPosition().x, 2.5f) << "the newcomer is the one that stays";
        }
}

TEST_F(PlayerManagerTest, AReusedObjectJoiningByKindStartsCleanAndAMergedPartyUnitIsNotRevived) {
    // Level 30 and two pieces of equipment give the object plenty that a later user could wrongly
    // inherit.
    Hero(3, 1, 30);
    Wear(3, 6, 4, 8);
    Wear(3, 2, 2, 5);
    Begin(StageType::CampaignStage);
    Player& owned = At(0);
    ASSERT_NE(owned.weapon, nullptr) << "an owned join stores its weapon with its armour";
    ASSERT_NE(owned.armor, nullptr);
    EXPECT_EQ(owned.level, 30);
    // The lending card's hero of the same kind and tier merges with the party's.
    EXPECT_EQ(Join(UnitType::Hero, 3, 1), nullptr);
    ASSERT_EQ(Squad().size(), 1u);
    Player& merged = At(0);
    // The same address proves that the object was used again, so the checks below really test that
    // level, equipment and free revival were cleared.
    EXPECT_EQ(&merged, &owned) << "the pool handed the first free object out again";
    EXPECT_EQ(merged.myTier, 2);
    EXPECT_EQ(merged.level, 0);
    EXPECT_EQ(merged.weapon, nullptr);
    EXPECT_EQ(merged.armor, nullptr);
    EXPECT_EQ(merged.isWearItem, -1);
    EXPECT_FALSE(merged.resurrection);
    EXPECT_TRUE(manager->playUnits.empty()) << "a merge is no fall";
    // The same kind and tier joined on a new object has the same stats.
    const float damage = merged.applyStats[0];
    const float delay = merged.applyStats[2];
    UserData::Instance().Clear();
    Normal(4, 1);
    Begin(StageType::CampaignStage);
    Player* fresh = Join(UnitType::Hero, 3, 2);
    ASSERT_NE(fresh, nullptr);
    // Exact equality: any factor left over from the old weapon or level would make the merged
    // hero's stats differ from the new one's.
    EXPECT_EQ(fresh->applyStats[0], damage);
    EXPECT_EQ(fresh->applyStats[2], delay);
}

TEST_F(PlayerManagerTest, AFallenUnitHiddenBelowTheFieldIsNotHandedOutAgainAndStaysRevivable) {
    UserData::Instance().endlessEnterUnit = {UnitType::Normal, 2, 1};
    Begin(StageType::Endless);
    Player* fallen = Join(UnitType::Normal, 5, 1);
    ASSERT_NE(fallen, nullptr);
    Exposed(*fallen);
    fallen->SetDie(false);
    // A hidden object looks free to the pool. The unit can still be revived, though, so the pool
    // must not hand it out while it is on the fallen list.
    ASSERT_TRUE(world.StepUntil([&] { return !fallen->gameObject()->activeSelf(); }, Frames(15.0f)))
        << "it drifts down and hides below the field";
    const std::size_t made = pool->playerCase.size();
    Player* joined = Join(UnitType::Normal, 6, 1);
    ASSERT_NE(joined, nullptr);
    EXPECT_NE(joined, fallen);
    EXPECT_EQ(pool->playerCase.size(), made + 1) << "a new object, not the fallen one";
    EXPECT_TRUE(Fallen(*fallen));
    // Revives after the new unit has joined: if both shared an object, one of the indices 1005 and
    // 1006 would be overwritten.
    manager->PlayerResurrection(*fallen);
    EXPECT_TRUE(InSquad(*fallen));
    EXPECT_EQ(fallen->playerData.playerIndex, 1005);
    EXPECT_EQ(joined->playerData.playerIndex, 1006);
}

TEST_F(PlayerManagerTest, ARevivalKeepsTheStoredEquipmentButNotTheArmoursAbility) {
    Hero(0, 1, 10);
    Wear(0, 3, 4, 8);
    Wear(0, 1, 2, 5);
    Begin(StageType::CampaignStage);
    Player& unit = At(0);
    EXPECT_EQ(unit.isWearItem, 1);
    // Taken with both pieces worn, so equal values after the revival show that the equipment's
    // share in the stats survives.
    const float damage = unit.applyStats[0];
    const float delay = unit.applyStats[2];
    Exposed(unit);
    unit.SetDie(false);
    ASSERT_TRUE(Fallen(unit));
    world.Step(Frames(0.5f));
    manager->PlayerResurrection(unit);
    EXPECT_TRUE(InSquad(unit));
    EXPECT_FALSE(Fallen(unit));
    EXPECT_EQ(unit.level, 10);
    EXPECT_EQ(unit.applyStats[0], damage);
    EXPECT_EQ(unit.applyStats[2], delay);
    // Here -1 means none: the armour's ability and its evasion are gone, although the stats above
    // still include the equipment.
    EXPECT_EQ(unit.isWearItem, -1);
    EXPECT_EQ(unit.evasionPercentage, -1.0f);
}

TEST_F(PlayerManagerTest, AWeaponWithoutAnArmourGivesNoWeaponFactor) {
    struct Case {
        bool weapon;
        bool armour;
    };
    float damage[3] = {};
    int k = 0;
    // The three loadouts are nothing, a weapon alone, and both. The weapon alone must give the
    // same damage as nothing, since without an armour it is not even stored on the unit.
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        UserData::Instance().Clear();
        Hero(3, 2, 5);
        if (c.weapon) Wear(3, 6, 3, 10);
        if (c.armour) Wear(3, 2, 0, 1);
        Begin(StageType::CampaignStage);
        EXPECT_EQ(At(0).weapon != nullptr, c.weapon && c.armour);
        damage[k++] = At(0).applyStats[0];
    }
    EXPECT_EQ(damage[1], damage[0]);
    EXPECT_GT(damage[2], damage[0]);
}

TEST_F(PlayerManagerTest, TimedBuffsAddTimeUpToTheirMostAndRestartTheCountWhenCapped) {
    struct Case {
        int buff;
        float first;
        float ranFor;
        float added;
        float length;
        bool countRestarts;
    };
    // Buff 0 is capped at 30 seconds: 25 + 10 = 35 is cut to 30 and its count starts again, while
    // 15 + 10 = 25 fits and the 3 seconds already run still count. Buff 2 is capped at 15: 5 + 8 =
    // 13 fits, but 10 + 8 = 18 is cut.
    for (const Case& c : {Case{0, 25.0f, 3.0f, 10.0f, 30.0f, true}, Case{0, 15.0f, 3.0f, 10.0f, 25.0f, false},
                          Case{1, 20.0f, 1.0f, 20.0f, 30.0f, true}, Case{2, 5.0f, 1.0f, 8.0f, 13.0f, false},
                          Case{2, 10.0f, 1.0f, 8.0f, 15.0f, true}}) {
        SCOPED_TRACE(c.buff * 1000 + static_cast<int>(c.first));
        UserData::Instance().Clear();
        Hero(3, 1);
        Begin(StageType::CampaignStage);
        manager->SetApplyStats(c.buff, c.first);
        world.Step(Frames(c.ranFor));
        manager->SetApplyStats(c.buff, c.added);
        const auto b = static_cast<std::size_t>(c.buff);
        EXPECT_FLOAT_EQ(manager->addStatsTime[b], c.length);
        // No step lies between the second call and this check, so a restarted count is exactly
        // zero.
        EXPECT_EQ(manager->addStatsDelay[b] == 0.0f, c.countRestarts);
        // Buff 0 halves its factor, which shortens the attack period; the other two double theirs.
        EXPECT_EQ(manager->GetAddStats()[b], c.buff == 0 ? 0.5f : 2.0f);
    }
}

TEST_F(PlayerManagerTest, AnEndedBuffRestoresItsFactorAndHidesItsIconAndEffect) {
    Hero(3, 1);
    Begin(StageType::CampaignStage);
    Player& unit = At(0);
    manager->SetApplyStats(0, 2.0f);
    // Effects are numbered from 1 but stored from 0, so effect 7 is entry 6. It is switched on by
    // hand, so that the buff's end has something to hide.
    unit.BuffEffect(7, true);
    EXPECT_TRUE(manager->buffObjects[0]->activeSelf());
    // Read while the haste is running and found unchanged after it, so the haste factor is kept
    // apart from the unit's own delay values.
    const float period = unit.applyStats[2] * unit.synergyAttackDelay;
    world.Step(Frames(1.0f));
    EXPECT_NEAR(manager->buffImages[0]->fillAmount(), 0.5f, 0.02f);
    EXPECT_EQ(manager->GetHasteValue(), 0.5f);
    // Together with the first second this makes 2.1 seconds, just past the buff's length of 2.
    world.Step(Frames(1.1f));
    EXPECT_EQ(manager->GetHasteValue(), 1.0f);
    EXPECT_FALSE(manager->buffObjects[0]->activeSelf());
    EXPECT_FALSE(unit.buffEffects[6]->activeSelf());
    EXPECT_EQ(unit.applyStats[2] * unit.synergyAttackDelay, period);
}

TEST_F(PlayerManagerTest, InvincibilityAddsUpToTenSecondsAndRestartsAtTheCap) {
    struct Case {
        float first;
        float ranFor;
        float added;
        float length;
        bool countRestarts;
    };
    // The cap is 10 seconds: 5 + 8 = 13 is cut to 10 and the count restarts, with or without time
    // already run. 3 + 4 = 7 fits, so the second already run still counts.
    for (const Case& c : {Case{5.0f, 0.0f, 8.0f, 10.0f, true}, Case{5.0f, 1.0f, 8.0f, 10.0f, true},
                          Case{3.0f, 1.0f, 4.0f, 7.0f, false}}) {
        UserData::Instance().Clear();
        Hero(3, 1);
        Begin(StageType::CampaignStage);
        manager->SetInvincible(c.first);
        EXPECT_TRUE(manager->buffObjects[1]->activeSelf());
        world.Step(Frames(c.ranFor));
        manager->SetInvincible(c.added);
        EXPECT_FLOAT_EQ(manager->resurrectionInvincibilityTime, c.length);
        EXPECT_EQ(manager->resurrectionInvincibilityDelay == 0.0f, c.countRestarts);
    }
    // Continues in the last case's stage, where 6 of the 7 seconds are left, so the 7 seconds
    // stepped below are enough to end it.
    Player& unit = At(0);
    Exposed(unit);
    EXPECT_EQ(unit.SetDamaged(static_cast<UnitBase&>(unit)), 0) << "no unit can be hit meanwhile";
    unit.SetDie(false);
    EXPECT_FALSE(unit.die) << "nor fall";
    unit.BuffEffect(6, true);
    world.Step(Frames(7.0f));
    EXPECT_FALSE(manager->IsResurrectionInvincibility());
    EXPECT_FALSE(manager->buffObjects[1]->activeSelf());
    EXPECT_FALSE(unit.buffEffects[5]->activeSelf());
    // After the end the length returns to 3 seconds, so the next use does not start from the
    // extended 7.
    EXPECT_EQ(manager->resurrectionInvincibilityTime, 3.0f);
}

TEST_F(PlayerManagerTest, ARevivalCutsARunningInvincibilityToThreeSecondsFromItsStartOrFromNow) {
    struct Case {
        float running;
        float ranFor;
        float endsAfter;
    };
    // In the first case 4 seconds have run, more than the new length of 3, so the protection ends
    // at the next frame. In the second the revival gives 3 seconds counted from itself.
    for (const Case& c : {Case{5.0f, 4.0f, 0.0f}, Case{10.0f, 4.0f, 3.0f}}) {
        SCOPED_TRACE(c.running);
        UserData::Instance().Clear();
        Hero(3, 1);
        Hero(5, 1);
        Begin(StageType::CampaignStage);
        Player& fallen = At(1);
        Exposed(fallen);
        // The fall has to come before the invincibility, which would prevent it. The other hero
        // keeps the squad from being empty meanwhile.
        fallen.SetDie(false);
        manager->SetInvincible(c.running);
        world.Step(Frames(c.ranFor));
        manager->PlayerResurrection(fallen);
        world.Step();
        if (c.endsAfter == 0.0f) {
            EXPECT_FALSE(manager->IsResurrectionInvincibility()) << "it ends at the next frame";
            continue;
        }
        // Looks shortly before and shortly after the expected end, which pins the length to about
        // a tenth of a second.
        world.Step(Frames(c.endsAfter - 0.1f));
        EXPECT_TRUE(manager->IsResurrectionInvincibility());
        world.Step(Frames(0.2f));
        EXPECT_FALSE(manager->IsResurrectionInvincibility());
    }
}

TEST_F(PlayerManagerTest, WithQualityOffTheMarkerShowsWithoutItsChildren) {
    for (const bool quality : {false, true}) {
        // The flag is static and is set before the stage begins. Running false first leaves it
        // true after the test.
        GameStatic::isQuality = quality;
        UserData::Instance().Clear();
        Hero(3, 1);
        Begin(StageType::CampaignStage);
        ASSERT_TRUE(manager->firstUnit);
        EXPECT_TRUE(manager->firstUnit->gameObject()->activeSelf());
        EXPECT_EQ(manager->firstUnit->GetChild(0)->gameObject()->activeSelf(), quality);
        world.Step();
        EXPECT_EQ(manager->firstUnit->position(), touch->CurrentPosition()) << "the marker shows the target";
    }
}

TEST_F(PlayerManagerTest, TheComboHasteReachesTheSquadAndAFallenUnitKeepsItsNormalPeriod) {
    Hero(3, 1);
    Normal(4, 1);
    Begin(StageType::CampaignStage);
    Player& fallen = At(1);
    Exposed(fallen);
    // Falls before the combo grows, so the factor of 1 checked below shows that the combo's step
    // went to the squad alone.
    fallen.SetDie(false);
    // Ten hits reach the first step, which multiplies both the attack and the skill delay by 0.9.
    for (int hit = 0; hit < 10; ++hit)
        data->AddCombo();
    EXPECT_EQ(At(0).synergyAttackDelay, 0.9f);
    EXPECT_EQ(At(0).synergySkilleDelay, 0.9f);
    EXPECT_EQ(fallen.synergyAttackDelay, 1.0f);
    data->ResetComboHaste();
    EXPECT_EQ(At(0).synergyAttackDelay, 1.0f);
    EXPECT_EQ(At(0).synergySkilleDelay, 1.0f);
    // The combo is raised before the join, so the newcomer has to take over a step that is already
    // in force.
    for (int hit = 0; hit < 10; ++hit)
        data->AddCombo();
    Player* joined = manager->PlayerActive(*std::make_shared<Unit>(UnitType::Hero, 5, 1, 1, 0, true), {});
    EXPECT_EQ(joined->synergyAttackDelay, 0.9f) << "a newcomer takes the combo's step";
}

TEST_F(PlayerManagerTest, TheHornFiresTwentyShotsAcrossTheFieldAndTheBombHitsByTheSquadsTiers) {
    Hero(3, 2);
    Normal(4, 0);
    Begin(StageType::CampaignStage);
    // The total fits each unit counting its tier plus one: (2 + 1) + (0 + 1) = 4. A tier-0 unit
    // therefore still adds to it.
    EXPECT_EQ(manager->GetTotalPartyTier(), 4);
    manager->HornAttack();
    ASSERT_EQ(weapon->systemShots.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        // Twenty shots leave nineteen gaps, so they stand 9 / 19, about 0.47, apart, with the
        // first at -4.5 and the last at 4.5. Their heights are checked only against a range.
        EXPECT_NEAR(weapon->systemShots[i].first.x, -4.5f + 9.0f * static_cast<float>(i) / 19.0f, 1e-4f);
        EXPECT_GE(weapon->systemShots[i].first.y, -20.0f);
        EXPECT_LE(weapon->systemShots[i].first.y, -8.0f);
        EXPECT_EQ(weapon->systemShots[i].second, 200.0f);
    }
    manager->BoomAttack({1.0f, 2.0f, 0.0f});
    ASSERT_FALSE(effects->areaHits.empty());
    // 2000 is 500 times the squad's total of 4.
    EXPECT_EQ(effects->areaHits.back().second, 2000.0f);
}

TEST_F(PlayerManagerTest, AnEndlessLevelUpRaisesEveryUnitAndTheStageEndHidesTheSquadAndStops) {
    UserData::Instance().endlessEnterUnit = {UnitType::Hero, 3, 2};
    Begin(StageType::Endless);
    Player& unit = At(0);
    const float damage = unit.applyStats[0];
    manager->EndlessLevelUp();
    EXPECT_EQ(unit.endlessLevel, 1);
    EXPECT_GT(unit.applyStats[0], damage);
    // The unit joined by kind with level 0, so its total level is just the one endless level.
    EXPECT_EQ(unit.TotalLevel(), 1);
    // The end has to do three things: hide the units, hide the manager's first child, and disable
    // the manager so that its updates stop.
    manager->GameOver();
    EXPECT_FALSE(unit.gameObject()->activeSelf());
    EXPECT_FALSE(manager->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(manager->enabled());
}

} // namespace

} // namespace battle_PlayerManagerTest
