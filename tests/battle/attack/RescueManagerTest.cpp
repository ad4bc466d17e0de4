/*
 * Checks what the rescue spawner puts on the field and what happens when the squad touches it.
 * Owned units and party slots are set up before Begin, because the spawner collects its candidates
 * when the stage starts. The tests then either let its timer run or call its create methods
 * directly, take the newest prop from the rescue pool and move it onto the squad's first unit.
 * Effects are read from the player manager, the item list, the cards and the attack and effect
 * pools. Where a draw matters, Picks or Draws script the random source, and ResetSource ends the
 * script.
 */
#include "ResultsTest.h"

#include "battle/attack/AttackPool.h"
#include "battle/hud/ResurrectionPopup.h"
#include "common/LayerName.h"
#include "common/SpriteZip.h"
#include "engine/core/ScriptedRandomSource.h"

#include <gtest/gtest.h>

namespace battle_attack_RescueManagerTest {

namespace {

using engine::Vector3;
using results::test::ResultsTest;

class RescueManagerTest : public ResultsTest {
protected:
    // A party member of the campaign party's slot `slot`.
    template <class Member> static void InParty(const std::shared_ptr<Member>& member, int slot) {
        // Starts from a copy of the empty slot set and fills entry 0, the campaign party's, so the
        // member belongs to no other party.
        CommonStatusInfo::SlotIndexs slots = CommonStatusInfo::NoSlots;
        slots[0] = slot;
        member->slotIndexs = slots;
    }
    // An owned normal unit outside the party.
    static std::shared_ptr<Item> Owned(int index, int tier) {
        auto unit = std::make_shared<Item>(index, 0, 0, 1, tier, CommonStatusInfo::NoSlots);
        // Has to be called before Begin to have an effect on the candidates of that battle.
        UserData::Instance().ownItemList[ItemType::Unit][index].push_back(unit);
        return unit;
    }
    // A party of three: a hero and two normal units.
    void PartyOfThree() {
        InParty(Hero(3, 1), 0);
        InParty(Normal(1, 0), 1);
        InParty(Normal(2, 0), 2);
    }
    std::vector<float> Weights() {
        // Recalculates from the present stage type and fallen list, so a test can change either
        // one and ask again without a new stage.
        spawner->CalculationRescueType();
        return {spawner->probabilityTypes.begin(), spawner->probabilityTypes.end()};
    }
    // Something must have been created before this is called, as back() needs a filled list. The
    // reference is to the unit and not to the list entry, so it stays good while later spawns make
    // the list grow.
    RescueUnit& LastRescue() { return *rescuePool->rescueCase.back(); }
    ActiveItem& LastItem() { return *rescuePool->itemCase.back(); }
    // Counts what is active in both lists, since used props stay in the pool switched off.
    int OnField() const {
        int shown = 0;
        for (const auto& unit : rescuePool->rescueCase)
            shown += unit->gameObject()->activeSelf();
        for (const auto& item : rescuePool->itemCase)
            shown += item->gameObject()->activeSelf();
        return shown;
    }
    // The squad's first unit touches the prop.
    void Touch(engine::Component& prop) {
        prop.transform()->SetPosition(At(0).MyPosition());
        // Two steps leave time for the contact at the new position to be noticed and acted on.
        world.Step(2);
    }
    void Fall(Player& unit) {
        Exposed(unit);
        unit.SetDie(false);
        world.Step();
    }
};

TEST_F(RescueManagerTest, TheSpawnWeightsFollowTheLiveAndFallenUnitsAndTheStageKind) {
    PartyOfThree();
    Begin(StageType::CampaignStage);
    ASSERT_EQ(Squad().size(), 3u);
    struct Case {
        StageType stage;
        int fallen;
        std::vector<float> weights; // unit, potion, horn, boom, box
    };
    // Each row adds up to 100. Fallen units move weight from the caged unit to the potion: with
    // two fallen in the campaign, 80 and 0 become 64 and 16. Endless pays no heed to the fallen,
    // and the tutorial spawns units alone.
    for (const Case& c :
         {Case{StageType::CampaignStage, 0, {80, 0, 6, 3, 11}}, Case{StageType::CampaignStage, 2, {64, 16, 6, 3, 11}},
          Case{StageType::Weekly, 1, {62, 18, 6, 3, 11}}, Case{StageType::DestinyStage, 1, {62, 18, 6, 3, 11}},
          Case{StageType::Endless, 2, {80, 0, 6, 3, 11}}, Case{StageType::Tutorial, 2, {100, 0, 0, 0, 0}}}) {
        GameStatic::stageType = c.stage;
        // Enters the same living unit several times, because the number of fallen is what this
        // case varies.
        manager->playUnits.assign(static_cast<std::size_t>(c.fallen), engine::Ref<Player>(&At(0)));
        EXPECT_EQ(Weights(), c.weights) << static_cast<int>(c.stage) << " with " << c.fallen << " fallen";
    }
    // Removes the made-up entries, so the rest of the run does not take a living unit for a fallen
    // one.
    manager->playUnits.clear();
}

TEST_F(RescueManagerTest, TheFirstRescueOfACampaignSquadOfThreeComesAfterSevenSecondsOfGameTime) {
    PartyOfThree();
    Begin(StageType::CampaignStage);
    EXPECT_FLOAT_EQ(spawner->createTime, 7.0f) << "distance 0, squad of 3";
    // The five paused seconds must not count. After them 6.8 seconds are still short of 7, and 0.3
    // more make 7.1, which spawns one prop and leaves about 0.1 on the restarted timer.
    MyTime::SetTimeZero();
    Run(5.0f);
    MyTime::SetTimeOne();
    Run(6.8f);
    EXPECT_EQ(OnField(), 0);
    Run(0.3f);
    EXPECT_EQ(OnField(), 1);
    EXPECT_NEAR(spawner->delay, 0.1f, 0.05f) << "the timer starts again";
}

TEST_F(RescueManagerTest, WithNoCandidateLeftARescueIsAnNpcAndTheHealerRevivesTheFirstFallen) {
    PartyOfThree();
    Begin(StageType::CampaignStage);
    ASSERT_TRUE(spawner->unitInfolist.empty()) << "every owned unit is in the party";
    // The scripted draws come out at the low end: look 0 and the leftmost place, x -4.
    Picks({});
    spawner->CreateRescueArmy(8.0f);
    RescueUnit& npc = LastRescue();
    EXPECT_EQ(npc.rescueType, RescueUnit::Npc);
    EXPECT_EQ(npc.GetIndex(), 0) << "a look from 0 to 6";
    EXPECT_EQ(npc.transform()->position(), (Vector3{-4.0f, 8.0f, 0.0f}));
    EXPECT_FALSE(npc.lockObjects[0]->activeSelf()) << "no cage";
    EXPECT_TRUE(npc.lockObjects[1]->activeSelf());
    EXPECT_TRUE(npc.helpObject->activeSelf());
    EXPECT_FALSE(npc.tierMarkRenderer->gameObject()->activeSelf());
    EXPECT_EQ(spawner->CurrentFieldRescueUnits().size(), 1u);

    Player& fallen = At(2);
    // The healer look needs somebody to revive, so the unit falls before the second spawn. With
    // the same low draws but nobody fallen, the first spawn gave look 0.
    Fall(fallen);
    ASSERT_EQ(manager->playUnits.size(), 1u);
    spawner->CreateRescueArmy(8.0f);
    RescueUnit& healer = LastRescue();
    EXPECT_EQ(healer.GetIndex(), RescueUnit::HealerLook) << "a draw below 20 of 100 with a unit fallen";
    // From here on draws are random again; the script was needed for the look alone.
    engine::Random::ResetSource();
    // No timed rescue meanwhile.
    spawner->createTime = 1e6f;
    const int score = data->itemScore;
    Touch(healer);
    EXPECT_TRUE(healer.gameObject()->activeSelf()) << "the NPC stays";
    // The NPC stays visible, so its collider is what has to go, or it could be touched again.
    EXPECT_FALSE(healer._collider->enabled());
    EXPECT_FALSE(healer.lockObjects[1]->activeSelf());
    EXPECT_FALSE(healer.helpObject->activeSelf());
    EXPECT_TRUE(manager->playUnits.empty()) << "revived";
    EXPECT_EQ(Squad().size(), 3u);
    EXPECT_EQ(data->itemScore, score + 100);
    ASSERT_EQ(items->dropItems.size(), 1u) << "100 in coins: one of 100";
    EXPECT_EQ(items->dropItems[0]->rewardInfo->rewardCount, 100);
    EXPECT_TRUE(healer.unitAnimator->GetCurrentAnimatorStateInfo(0).IsName("Thanks"));
    Run(6.0f);
    EXPECT_FALSE(healer.gameObject()->activeSelf()) << "it scrolls off below y -16";
    world.Step();
    // Both the first NPC and the healer were listed, so one entry remains after the healer has
    // left.
    EXPECT_EQ(spawner->CurrentFieldRescueUnits().size(), 1u) << "one gone unit leaves the list per frame";
}

TEST_F(RescueManagerTest, ACagedOwnedUnitJoinsTheSquadOnTouchAndIsOfferedOncePerBattle) {
    PartyOfThree();
    const auto outside = Owned(5, 3);
    Begin(StageType::CampaignStage);
    ASSERT_EQ(spawner->unitInfolist.size(), 1u) << "the party is not caged";
    spawner->CreateRescueArmy(8.0f);
    RescueUnit& caged = LastRescue();
    EXPECT_EQ(caged.rescueType, RescueUnit::Caged);
    EXPECT_EQ(caged.GetUnitType(), UnitType::Normal);
    EXPECT_EQ(caged.GetIndex(), 5);
    EXPECT_TRUE(caged.lockObjects[0]->activeSelf());
    EXPECT_FALSE(caged.heroMark->activeSelf());
    EXPECT_EQ(caged.tierMarkRenderer->sprite, spawner->tierMarks[3]);
    // Caging takes the candidate off the list at once, before any touch, and so it cannot be
    // offered a second time.
    EXPECT_TRUE(spawner->unitInfolist.empty());
    Touch(caged);
    EXPECT_FALSE(caged.gameObject()->activeSelf());
    ASSERT_EQ(Squad().size(), 4u);
    EXPECT_TRUE(std::any_of(Squad().begin(), Squad().end(), [](const engine::Ref<Player>& unit) {
        // A normal unit's player index is 1000 plus its kind, so kind 5 becomes 1005.
        return unit->playerData.playerIndex == 1005 && unit->myTier == 3;
    }));
    spawner->CreateRescueArmy(8.0f);
    EXPECT_EQ(LastRescue().rescueType, RescueUnit::Npc) << "nobody left to cage";
}

TEST_F(RescueManagerTest, CandidatesAreTheUnitsOutsideThePartyNormalUnitsFirstEachByTierFromTheHighest) {
    InParty(Hero(3, 1), 0);
    InParty(Normal(1, 0), 1);
    Owned(4, 1);
    Owned(7, 3);
    auto hero = std::make_shared<Unit>(UnitType::Hero, 5, 1, 2, 0, true);
    auto better = std::make_shared<Unit>(UnitType::Hero, 6, 1, 4, 0, true);
    // The last argument tells whether the hero is owned. Hero 8 has the highest tier, 5, but is
    // not owned and so must not show up among the candidates.
    UserData::Instance().heroList = {hero, better, std::make_shared<Unit>(UnitType::Hero, 8, 1, 5, 0, false)};
    Begin(StageType::Weekly);
    std::vector<std::pair<UnitType, int>> order;
    for (const auto& candidate : spawner->unitInfolist)
        order.emplace_back(candidate->unitType, candidate->index);
    // The unit type outranks the tier: normal unit 4 of tier 1 still comes before hero 6 of tier
    // 4.
    EXPECT_EQ(order, (std::vector<std::pair<UnitType, int>>{
                         {UnitType::Normal, 7}, {UnitType::Normal, 4}, {UnitType::Hero, 6}, {UnitType::Hero, 5}}));
    Picks({});
    spawner->CreateRescueArmy(8.0f);
    EXPECT_EQ(LastRescue().GetIndex(), 7);
    EXPECT_FALSE(LastRescue().heroMark->activeSelf());
}

TEST_F(RescueManagerTest, EndlessWeightsFollowTheTiersTheSquadHoldsAndTheCagedHeroes) {
    Begin(StageType::Endless);
    // No party is set up for endless, so the units whose tiers are tested are put into the squad
    // directly.
    manager->PlayerActive(PlayerManager::UnitInfo{UnitType::Normal, 4, 2}, PlayerManager::SpawnPoint, false);
    manager->PlayerActive(PlayerManager::UnitInfo{UnitType::Normal, 6, 5}, PlayerManager::SpawnPoint, false);
    world.Step();
    spawner->SetUnitRescueChance();
    // The list holds the normal kinds first and the heroes after them, so hero n sits at
    // NormalKinds + n.
    EXPECT_EQ(spawner->rescueChanceValues[4], 30) << "a normal unit of tier 2";
    EXPECT_EQ(spawner->rescueChanceValues[6], 0) << "a kind the squad holds at tier 5";
    EXPECT_EQ(spawner->rescueChanceValues[0], 50) << "never seen: tier 0";
    EXPECT_EQ(spawner->rescueChanceValues[RescueManager::NormalKinds + 2], 10) << "a hero never seen";

    // Kinds 0 to 3 weigh 50 each: a draw of 200 is the first of kind 4.
    Draws(std::make_unique<engine::ScriptedRandomSource>(std::vector<double>{0.0, 200.0}));
    spawner->CreateEndlessRescueArmy(8.0f);
    RescueUnit& caged = LastRescue();
    EXPECT_EQ(spawner->unitInfo, (PlayerManager::UnitInfo{UnitType::Normal, 4, 2}));
    EXPECT_EQ(caged.tierMarkRenderer->sprite, spawner->tierMarks[2]);
    // Half the sum of the distance and squad parts: at distance 300 with two units it would be (1
    // + 6 + 2) * 0.5 = 4.5 seconds.
    EXPECT_FLOAT_EQ(spawner->createTime,
                    (data->moveDistance / 300.0f + 3.0f * static_cast<float>(Squad().size()) + 2.0f) * 0.5f);

    // A hero caged on the field is not drawn again meanwhile.
    const int heroKind = RescueManager::NormalKinds + 7;
    int before = 0;
    // Adds up all weights in front of hero 7, so a draw of exactly that sum is the first one to
    // land on it.
    for (int kind = 0; kind < heroKind; ++kind)
        before += spawner->rescueChanceValues[static_cast<std::size_t>(kind)];
    Draws(std::make_unique<engine::ScriptedRandomSource>(std::vector<double>{0.0, static_cast<double>(before)}));
    spawner->CreateEndlessRescueArmy(8.0f);
    EXPECT_EQ(spawner->unitInfo, (PlayerManager::UnitInfo{UnitType::Hero, 7, 0}));
    EXPECT_TRUE(LastRescue().heroMark->activeSelf());
    engine::Random::ResetSource();
    // The weights are a snapshot, so they are worked out again to take in the hero now caged on
    // the field.
    spawner->SetUnitRescueChance();
    EXPECT_EQ(spawner->rescueChanceValues[static_cast<std::size_t>(heroKind)], 0);

    // Touched, the endless unit joins by kind and merges with its equal into tier 3.
    const std::size_t squad = Squad().size();
    Touch(caged);
    // The size stays the same because the newcomer, kind 4 at tier 2, merges with the one already
    // there instead of standing beside it.
    EXPECT_EQ(Squad().size(), squad);
    EXPECT_TRUE(std::any_of(Squad().begin(), Squad().end(), [](const engine::Ref<Player>& unit) {
        return unit->playerData.playerIndex == 1004 && unit->myTier == 3;
    }));
}

TEST_F(RescueManagerTest, TheTutorialCagesItsHeroesInOrderTwentySecondsApartThenRefillsWithoutTheSquads) {
    Begin(StageType::Tutorial);
    ASSERT_EQ(spawner->unitInfolist.size(), 7u);
    std::vector<int> caged;
    // Seven rounds use up the list exactly; the next call is the one that refills it.
    for (int round = 0; round < 7; ++round) {
        spawner->CreateTutorialUnit(8.0f);
        caged.push_back(LastRescue().GetIndex());
        EXPECT_EQ(LastRescue().GetUnitType(), UnitType::Hero);
        EXPECT_EQ(LastRescue().tierMarkRenderer->sprite, spawner->tierMarks[5]);
        EXPECT_FLOAT_EQ(spawner->createTime, 20.0f);
    }
    EXPECT_EQ(caged, (std::vector<int>{8, 9, 0, 2, 3, 5, 6}));
    Touch(LastRescue());
    // The last two caged were heroes 6 and 5, so these two touches bring both into the squad.
    Touch(**std::prev(rescuePool->rescueCase.end(), 2));
    const int shown = OnField();
    spawner->CreateTutorialUnit(8.0f);
    EXPECT_EQ(OnField(), shown) << "the refilling round shows nobody";
    std::vector<int> refilled;
    for (const auto& record : spawner->unitInfolist)
        refilled.push_back(record->index);
    std::vector<int> outside;
    // Builds the expected list in the order of the tutorial list, as the comparison below also
    // checks the order. A hero's player index is its plain number, without the 1000 of normal
    // units.
    for (int hero : spawner->tutorialUnitList)
        if (std::none_of(Squad().begin(), Squad().end(),
                         [hero](const engine::Ref<Player>& unit) { return unit->playerData.playerIndex == hero; }))
            outside.push_back(hero);
    EXPECT_EQ(refilled, outside) << "the tutorial heroes outside the squad";
    EXPECT_EQ(std::count(refilled.begin(), refilled.end(), 5) + std::count(refilled.begin(), refilled.end(), 6), 0)
        << "heroes 5 and 6 joined";
}

TEST_F(RescueManagerTest, ASeasonRunHasNoRescuesAtAll) {
    PartyOfThree();
    Begin(StageType::Season);
    // The whole spawner object is switched off, so its timer cannot run; the 30 seconds confirm
    // that nothing comes from elsewhere.
    EXPECT_FALSE(spawner->gameObject()->activeSelf());
    Run(30.0f);
    EXPECT_EQ(OnField(), 0);
}

TEST_F(RescueManagerTest, AnActiveItemFiresOnceOnTouchAndAnUntouchedOneScrollsOn) {
    PartyOfThree();
    Begin(StageType::CampaignStage);
    auto* revival = engine::FindObjectOfType<ResurrectionPopup>();
    auto* attacks = engine::FindObjectOfType<AttackPool>();
    // Counts the active shots of one image, leaving out those waiting in the pool.
    const auto shotsOf = [&](int image) {
        int shown = 0;
        for (const auto& shot : attacks->attackCase[image])
            shown += shot->gameObject()->activeSelf();
        return shown;
    };
    // Read while the whole party stands, as the blast is measured against it: a total tier of 3
    // would mean 1500 damage.
    const int tiers = manager->GetTotalPartyTier();

    spawner->CreateActiveItem(RescueType::Horn);
    EXPECT_EQ(LastItem().spriteRenderer->sprite, SpriteZip::Instance().etcImgaes[12]);
    Touch(LastItem());
    EXPECT_FALSE(LastItem().gameObject()->activeSelf());
    EXPECT_EQ(shotsOf(28), 20) << "the horn's volley";

    spawner->CreateActiveItem(RescueType::Boom);
    ActiveItem& bomb = LastItem();
    bomb.transform()->SetPosition(At(0).MyPosition());
    // Noted before stepping, because the bomb goes on scrolling; the tolerance of 0.1 below takes
    // up that small shift.
    const Vector3 at = bomb.transform()->position();
    world.Step(2);
    const Effect& blast = *effectPool->effectDamage_Case[18].back();
    EXPECT_TRUE(blast.gameObject()->activeSelf());
    EXPECT_EQ(blast.gameObject()->layer, static_cast<int>(LayerName::Player)) << "the squad's blast";
    EXPECT_FLOAT_EQ(blast.damage, 500.0f * static_cast<float>(tiers));
    EXPECT_NEAR(Vector3::Distance(blast.transform()->position(), at), 0.0f, 0.1f);

    spawner->CreateActiveItem(RescueType::TrasureBox);
    Touch(LastItem());
    EXPECT_EQ(std::vector<std::string>(cards->choiceCardCount.begin(), cards->choiceCardCount.end()),
              std::vector<std::string>{"-1"});
    EXPECT_EQ(MyTime::TimeScale(), 0.0f);
    // Opening the box stopped the clock, so the card choice is answered before the test goes on.
    cards->ChoiceCard(0);

    // A unit has to be down for the potion to offer a revival.
    Fall(At(2));
    spawner->CreateActiveItem(RescueType::Potion);
    ActiveItem& potion = LastItem();
    Touch(potion);
    EXPECT_TRUE(revival->popuppanel->activeSelf()) << "the revive choice";
    // Switched on again by hand, moved clear of the squad and brought back, so that a new contact
    // takes place. A potion that still worked would vanish once more.
    potion.gameObject()->SetActive(true);
    potion.transform()->SetPosition({4.0f, 8.0f, 0.0f});
    world.Step(2);
    potion.transform()->SetPosition(At(0).MyPosition());
    world.Step(2);
    EXPECT_TRUE(potion.gameObject()->activeSelf()) << "used once only";
    revival->SetClosePopUp(0);

    spawner->CreateActiveItem(RescueType::Horn);
    // Starts well below y -16, where a rescue unit is removed, to show that active items have no
    // such limit.
    LastItem().transform()->SetPosition({4.0f, -20.0f, 0.0f});
    Run(1.0f);
    EXPECT_TRUE(LastItem().gameObject()->activeSelf()) << "an untouched item stays";
    EXPECT_LT(LastItem().transform()->position().y, -21.0f);
}

} // namespace

} // namespace battle_attack_RescueManagerTest
