/*
 * Tests how a battle choice draws its reward cards, shows them and applies the one taken. A test
 * first sets up owned heroes and normal units, then begins a battle and opens a choice through
 * SetCardsInfo. SetCardInfo draws the open choice again, with scripted picks where exact weight
 * ranges matter and random ones where a reward must not turn up. ChoiceCard takes a card and ends
 * the choice, while UseCard is called directly to check the effect of a card alone. Time is paused
 * while a choice is open, and further choices wait in a queue.
 */
#include "ResultsTest.h"

#include "battle/hud/InGameUnitPopup.h"

#include <gtest/gtest.h>

#include <set>

namespace battle_attack_CardManagerTest {

namespace {

using results::test::ResultsTest;
using R = CardReward;
using T = CardTier;

class CardManagerTest : public ResultsTest {
protected:
    using Card = std::pair<CardReward, CardTier>;

    // An owned hero of the lobby list (at its index), in the party when `party`.
    std::shared_ptr<Unit> Own(int index, int tier, bool party) {
        // An index past the lobby list throws here, so a wrong number in a test does not go
        // unnoticed.
        std::shared_ptr<Unit> hero = UserData::Instance().heroList.at(static_cast<std::size_t>(index));
        hero->isOwn = true;
        hero->tier = tier;
        // Heroes entered before the battle begins form the squad; an owned hero left out is a
        // candidate for the joining cards.
        if (party) UserData::Instance().enterUnits.push_back(hero);
        return hero;
    }
    // A battle past the lending stages, so the plain table serves.
    void BeginLater(StageType type = StageType::CampaignStage) {
        Begin(type);
        UserData::Instance().choiceStage = 20;
    }
    // Finds a squad unit by its table index: a hero has its lobby index, such as 3, and Normal(1,
    // 0) gives 1001. Returns null when the squad has no such unit.
    Player* Member(int tableIndex) {
        for (const auto& unit : Squad())
            if (unit->playerData.playerIndex == tableIndex) return unit.get();
        return nullptr;
    }
    std::vector<Card> Cards() const {
        std::vector<Card> drawn;
        for (const CardInfo& info : cards->cardInfos)
            drawn.emplace_back(info.cardReward, info.cardTier);
        return drawn;
    }
    // The choice of the queue's first entry drawn again, with the weighted picks given.
    std::vector<Card> Redraw(std::vector<int> rolls) {
        Picks(std::move(rolls));
        cards->SetCardInfo();
        // The scripted source is taken out straight after the draw, so that later random draws do
        // not run on what is left of the script.
        engine::Random::ResetSource();
        return Cards();
    }
    // Opens one choice (the draw as it comes) to redraw from.
    void Open(const std::string& name = "005") {
        Picks({1, 1, 1});
        cards->SetCardsInfo(name);
        engine::Random::ResetSource();
    }
    // Every card of `draws` choices drawn at random.
    std::vector<Card> Many(int draws) {
        std::vector<Card> all;
        for (int i = 0; i < draws; ++i) {
            // Each draw replaces the card infos, so the cards are copied out before the next
            // round.
            cards->SetCardInfo();
            for (const Card& card : Cards())
                all.push_back(card);
        }
        return all;
    }
    // Without a tier set the reward counts in each tier. The set matters for the shield, whose
    // epic card needs a hero while its normal card can go to a normal unit.
    static bool Has(const std::vector<Card>& all, CardReward reward,
                    std::set<CardTier> tiers = {T::Normal, T::Rare, T::Epic}) {
        return std::any_of(all.begin(), all.end(),
                           [&](const Card& card) { return card.first == reward && tiers.count(card.second); });
    }
    std::string Title(int card) const { return cards->cardSlotTexts[static_cast<std::size_t>(card)]->text; }
    std::string Description(int card) const {
        // The slot texts hold the titles first and the descriptions after them, so a card finds
        // its description CARDSIZE places on.
        return cards->cardSlotTexts[static_cast<std::size_t>(card + CardManager::CARDSIZE)]->text;
    }
};

TEST_F(CardManagerTest, TheSkillWeightsFollowTheLowestAndHighestAddedSkillLevels) {
    Own(3, 1, true);
    Own(5, 1, true);
    Normal(1, 0);
    BeginLater();
    // The two levels differ so that the tiers can be told apart: the rare weight follows the
    // lowest level, 2, and the epic weight the highest, 3.
    Member(3)->addSkillLevel = 2;
    Member(5)->addSkillLevel = 3;
    Open();
    // Normal weights sum to 120; the rare row runs unit level 121-123, hero level 124-138, skill
    // (45 - 9 x 2 = 27) 139-165; the epic row hero level 181-183, skill (5 - 3 = 2) 184-185.
    struct Case {
        int roll;
        Card card;
    };
    // The rolls test the ends of the skill ranges and the first number past them: 139 and 165
    // bound the 27 rare picks, 184 and 185 are the two epic ones.
    for (const Case& c : {Case{139, {R::RandomHeroSkillUp, T::Rare}}, Case{165, {R::RandomHeroSkillUp, T::Rare}},
                          Case{166, {R::Invincibility, T::Rare}}, Case{184, {R::RandomHeroSkillUp, T::Epic}},
                          Case{185, {R::RandomHeroSkillUp, T::Epic}}, Case{186, {R::PartyLevelUp, T::Epic}}}) {
        EXPECT_EQ(Redraw({c.roll, 1, 1}).front(), c.card) << c.roll;
    }
    // A hero with five added skill levels: no skill card at all, for any hero.
    Member(5)->addSkillLevel = 5;
    // A random check can fail only by drawing the card, so it takes many draws for a weight that
    // is left over to show.
    EXPECT_FALSE(Has(Many(60), R::RandomHeroSkillUp));
}

TEST_F(CardManagerTest, HeroesLeftToJoinWeighByTheHeroesInTheSquadAndEachJoinsOnce) {
    Own(3, 1, true);
    Normal(1, 0);
    // The two heroes left to join have different tiers, so the kind on the card tells which of
    // them was picked.
    Own(5, 2, false);
    Own(6, 4, false);
    BeginLater();
    Open();
    // Rare: skill 139-183 (45), then joining (20 - 2 x 1 = 18) 184-201; epic (from 217): hero level
    // 217-219, skill 220-224, party 225-227, joining (5 - 1 = 4) 228-231, shield 232-234.
    struct Case {
        int roll;
        Card card;
        int hero;
    };
    for (const Case& c : {Case{184, {R::EnterHero, T::Rare}, 5}, Case{201, {R::EnterHero, T::Rare}, 5},
                          Case{202, {R::Invincibility, T::Rare}, -1}, Case{228, {R::EnterHero, T::Epic}, 6},
                          Case{231, {R::EnterHero, T::Epic}, 6}, Case{232, {R::Shield, T::Epic}, 3}}) {
        EXPECT_EQ(Redraw({c.roll, 1, 1}).front(), c.card) << c.roll;
        // A hero of -1 marks a row whose target is not compared.
        if (c.hero >= 0) {
            EXPECT_EQ(cards->cardInfos[0].kind, c.hero) << "rare the lowest tier, epic the highest";
        }
    }
    // After a joining card the rare one is out (the rare row is 78 now: 184 is invincibility); the
    // epic one stays while a hero is left to join (epic from 199: joining 210-213).
    EXPECT_EQ(Redraw({184, 184, 1})[1], (Card{R::Invincibility, T::Rare}));
    // With both heroes taken the epic joining weight is gone too, so the third card's 210 falls on
    // the shield: hero level 199-201, skill 202-206, party 207-209, shield 210-212.
    EXPECT_EQ(Redraw({228, 210, 210}),
              (std::vector<Card>{{R::EnterHero, T::Epic}, {R::EnterHero, T::Epic}, {R::Shield, T::Epic}}))
        << "the third finds nobody left to join";
    // The first card took hero 6, the one with the highest tier, which leaves hero 5 for the
    // second.
    EXPECT_EQ(cards->cardInfos[1].kind, 5);
}

TEST_F(CardManagerTest, ASquadWithoutHeroesGetsNoHeroCardsAndEveryCardHasItsTexts) {
    LoadWords();
    Normal(1, 0);
    Normal(2, 1);
    BeginLater();
    Open();
    // One choice is drawn per round, not sixty in one go, because the texts on the slots belong to
    // the latest draw alone.
    for (int draw = 0; draw < 60; ++draw) {
        const std::vector<Card> drawn = Many(1);
        EXPECT_FALSE(Has(drawn, R::RandomHeroLevelUp) || Has(drawn, R::RandomHeroSkillUp) || Has(drawn, R::EnterHero) ||
                     Has(drawn, R::GetHelperHero) || Has(drawn, R::Shield, {T::Epic}));
        std::set<CardReward> lowTiers;
        for (const Card& card : drawn)
            if (card.second != T::Epic) {
                // The insert reports false for a reward seen before. Epic cards are left out
                // because they may repeat, as two epic joining cards can.
                EXPECT_TRUE(lowTiers.insert(card.first).second) << "a reward once below epic";
            }
        for (int card = 0; card < CardManager::CARDSIZE; ++card) {
            for (const char* mark : {"@@", "%%", "##", "$$", "Not Key"}) {
                EXPECT_EQ(Title(card).find(mark), std::string::npos) << Title(card);
                EXPECT_EQ(Description(card).find(mark), std::string::npos) << Description(card);
            }
            EXPECT_FALSE(Title(card).empty());
        }
    }
}

TEST_F(CardManagerTest, ACardWhoseTargetsAreTakenIsDrawnAgainWithoutItSoThreeCardsShow) {
    Normal(1, 0);
    BeginLater();
    Open();
    // The unit level-up takes the only normal unit; the normal shield (61 on the second card) has no
    // target left and the next pick (1) gives the party level-up instead.
    EXPECT_EQ(Redraw({1, 61, 1, 1}),
              (std::vector<Card>{
                  {R::RandomUnitLevelUp, T::Normal}, {R::PartyLevelUp, T::Normal}, {R::Invincibility, T::Normal}}));
    for (const auto& picture : cards->cardImages)
        EXPECT_TRUE(picture->sprite) << "every card has its picture";
}

TEST_F(CardManagerTest, AnEarlyCampaignBattleLendsAHeroOnItsFirstChoiceOnly) {
    Own(3, 1, true);
    Begin(StageType::CampaignStage);
    // Stage 4 is early enough for a hero to be lent, unlike the 20 that BeginLater sets.
    UserData::Instance().choiceStage = 4;
    cards->SetCardsInfo("005");
    EXPECT_EQ(cards->cardInfos[0].cardReward, R::GetHelperHero);
    EXPECT_NE(cards->cardInfos[0].kind, 3) << "never a hero of the squad";
    EXPECT_EQ(cards->cardSlots[0]->GetComponent<engine::Image>()->sprite, cards->cardSprites[1][2]) << "the epic frame";
    const std::size_t squad = Squad().size();
    cards->ChoiceCard(0);
    ASSERT_EQ(Squad().size(), squad + 1) << "the helper joins";
    // The card infos keep the chosen card after the choice, so its kind still names the hero that
    // joined.
    EXPECT_EQ(Member(cards->cardInfos[0].kind)->myTier, 1);
    cards->SetCardsInfo("006");
    EXPECT_FALSE(Has(Many(40), R::GetHelperHero)) << "the second mid-boss uses the plain table";
}

TEST_F(CardManagerTest, StageKindsSwitchTheirRewardsOff) {
    struct Case {
        StageType stage;
        std::vector<CardReward> off;
    };
    for (const Case& c : {Case{StageType::Weekly, {R::SuperDash, R::GetHelperHero}},
                          Case{StageType::Endless, {R::EnterHero, R::SuperDash, R::GetHelperHero}},
                          Case{StageType::DestinyStage, {R::EnterHero, R::GetHelperHero}}}) {
        // Each stage kind starts from empty user data and an empty squad, so that nothing from the
        // round before changes the weights.
        UserData::Instance().Clear();
        UnitManager::Instance().Clear();
        Own(3, 1, true);
        Own(5, 2, false);
        Normal(1, 0);
        Begin(c.stage);
        // The stage has to be an early one for the helper check to mean anything, since a late
        // stage lends nobody anyway.
        UserData::Instance().choiceStage = 2;
        Open();
        const std::vector<Card> all = Many(80);
        for (CardReward reward : c.off)
            EXPECT_FALSE(Has(all, reward)) << static_cast<int>(c.stage) << " " << static_cast<int>(reward);
        // This reward is on in each of these stage kinds, which shows that the draws did yield
        // cards and the missing ones are not due to an empty list.
        EXPECT_TRUE(Has(all, R::PartyLevelUp));
        // Takes the open choice, so that its pause does not carry over into the next round.
        cards->ChoiceCard(0);
    }
}

TEST_F(CardManagerTest, EachChoiceHoldsOnePauseAndADoubleTapTakesNothingMore) {
    Normal(1, 0);
    BeginLater();
    cards->SetCardsInfo("005");
    // This call comes while the first choice is still open, so it waits in the queue and adds a
    // pause of its own.
    cards->SetCardsInfo("-1");
    EXPECT_EQ(MyTime::TimeScale(), 0.0f);
    EXPECT_FALSE(input->isInput);
    cards->ChoiceCard(1);
    EXPECT_EQ(MyTime::TimeScale(), 0.0f) << "the second choice is open";
    EXPECT_TRUE(cards->cardUI->activeSelf());
    EXPECT_EQ(cards->enemyImage->sprite, cards->box);
    EXPECT_TRUE(cards->enemyImage->gameObject()->activeSelf());
    EXPECT_EQ(cards->textBoxes[0]->text, "") << "a treasure box has no heading";
    // Another holder pauses meanwhile; the choice and a second tap release only the choice's pause.
    MyTime::SetTimeZero();
    cards->ChoiceCard(0);
    cards->ChoiceCard(0);
    // The choice and the other holder had one pause each. The first tap leaves one; if the second
    // tap released another, time would run again here.
    EXPECT_EQ(MyTime::TimeScale(), 0.0f);
    EXPECT_FALSE(cards->cardUI->activeSelf());
    MyTime::SetTimeOne();
    EXPECT_EQ(MyTime::TimeScale(), 1.0f);
    EXPECT_TRUE(input->isInput);

    // The tutorial battle and a finished stage offer no cards.
    GameStatic::stageType = StageType::Tutorial;
    cards->SetCardsInfo("005");
    GameStatic::stageType = StageType::CampaignStage;
    GameStatic::gameClear = GameState::Clear;
    // The finished stage is reached through the battle data, the tutorial above directly; neither
    // may leave an entry in the queue or a pause behind.
    data->ChoiceCard("005");
    EXPECT_TRUE(cards->choiceCardCount.empty());
    EXPECT_EQ(MyTime::TimeScale(), 1.0f);
}

TEST_F(CardManagerTest, AChosenCardAppliesToItsTargetAndSkipsATargetThatLeft) {
    Own(3, 1, true);
    Normal(1, 0);
    Own(5, 2, false);
    BeginLater();
    // These references stay valid while cards add units, because the squad holds its units by
    // pointer.
    Player& hero = *Member(3);
    Player& normal = *Member(1001);
    const float gauge = data->maxBoostergauge;
    struct Case {
        CardReward reward;
        CardTier tier;
        int kind;
    };
    const auto use = [&](const Case& c) {
        // The card is written in by hand, so no draw is involved. The kind names the target, with
        // -1 for a card that needs no single one.
        cards->cardInfos[0] = {c.reward, c.tier, c.kind};
        cards->UseCard(0);
    };
    const int heroLevel = hero.addLevel;
    const int normalLevel = normal.addLevel;
    // This card names the normal unit by its number, 1, whereas the shield card further down uses
    // its table index, 1001.
    use({R::RandomUnitLevelUp, T::Rare, 1});
    EXPECT_EQ(normal.addLevel, normalLevel + 10);
    use({R::RandomHeroLevelUp, T::Epic, 3});
    EXPECT_EQ(hero.addLevel, heroLevel + 10);
    EXPECT_EQ(cards->HeroLevelList()[3], 10);
    use({R::RandomHeroSkillUp, T::Epic, 3});
    EXPECT_EQ(hero.addSkillLevel, 2);
    EXPECT_EQ(cards->HeroSkillLevelList()[3], 2);
    use({R::PartyLevelUp, T::Epic, -1});
    // Ten levels from the hero's own card and three from the epic party card make 13; the normal
    // unit reaches 13 in the same way.
    EXPECT_EQ(hero.addLevel, heroLevel + 13);
    EXPECT_EQ(normal.addLevel, normalLevel + 13);
    use({R::Invincibility, T::Rare, -1});
    EXPECT_TRUE(manager->IsResurrectionInvincibility());
    EXPECT_FLOAT_EQ(manager->resurrectionInvincibilityTime, 10.0f);
    use({R::Haste, T::Normal, -1});
    use({R::AddRange, T::Rare, -1});
    use({R::AddPower, T::Normal, -1});
    EXPECT_TRUE(manager->isAddStats[PlayerManager::HasteBuff] && manager->isAddStats[PlayerManager::RangeBuff] &&
                manager->isAddStats[PlayerManager::PowerBuff]);
    EXPECT_FLOAT_EQ(manager->addStatsTime[PlayerManager::PowerBuff], 5.0f);
    use({R::SuperDash, T::Rare, -1});
    EXPECT_FLOAT_EQ(data->maxBoostergauge, 2.0f * gauge);
    EXPECT_FLOAT_EQ(data->boostergauge, data->maxBoostergauge);
    const int shield = normal.shiled;
    use({R::Shield, T::Normal, 1001});
    EXPECT_EQ(normal.shiled, std::max(shield + 1, 1));
    const std::size_t squad = Squad().size();
    use({R::EnterHero, T::Rare, 5});
    EXPECT_EQ(Squad().size(), squad + 1);
    ASSERT_NE(Member(5), nullptr);
    EXPECT_EQ(Member(5)->myTier, 2) << "with its own tier";
    EXPECT_EQ(std::count(cards->rescueHeroList.begin(), cards->rescueHeroList.end(), 5), 0);
    // Hero 7 was never made an owned hero here, and as a helper it joins at tier 1, while hero 5
    // above kept its own tier 2.
    use({R::GetHelperHero, T::Epic, 7});
    ASSERT_NE(Member(7), nullptr);
    EXPECT_EQ(Member(7)->myTier, 1);
    // A unit that left the squad meanwhile is skipped.
    use({R::RandomUnitLevelUp, T::Normal, 9});
    use({R::Shield, T::Normal, 1009});
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(CardManagerTest, TheChoiceShowsTheMidBossAndTheCardsTargetsInItsTexts) {
    LoadWords();
    // The language is set before the choice opens, since the description expected below is written
    // out in English.
    GlobalData::Instance().ChangeLangue(GlobalData::LanguegeType::en);
    Normal(1, 0);
    BeginLater();
    // A pick of 1 is the normal unit level-up, worth five levels, and the squad has one normal
    // unit, so the texts of the first card are known in advance.
    Picks({1, 1, 1});
    cards->SetCardsInfo("005");
    engine::Random::ResetSource();
    EXPECT_EQ(cards->textBoxes[0]->text,
              GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, "MiddleBossKill"));
    ASSERT_TRUE(cards->enemyImage->sprite);
    EXPECT_EQ(cards->enemyImage->sprite->name, "mob005_8");
    EXPECT_TRUE(cards->enemyImage->gameObject()->activeSelf());
    const std::string name = GlobalData::Instance().GetWord(GlobalData::WORDNAME::NormalUnitName, "Normal_1");
    EXPECT_EQ(Title(0), GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, "CardReward0"));
    EXPECT_EQ(Description(0), name + " level +5 (" + std::to_string(Member(1001)->TotalLevel()) + " → " +
                                  std::to_string(Member(1001)->TotalLevel() + 5) + ")");
    EXPECT_EQ(cards->cardImages[0]->sprite, SpriteZip::Instance().normalCardIlluset[1]);
    EXPECT_EQ(cards->cardSlots[0]->GetComponent<engine::Image>()->sprite, cards->cardSprites[1][0]);
    // The open choice has to be taken first, or the next one would wait behind it and the old
    // picture would still show.
    cards->ChoiceCard(2);
    cards->SetCardsInfo("999");
    EXPECT_FALSE(cards->enemyImage->gameObject()->activeSelf()) << "a picture the atlas lacks is hidden";
    EXPECT_TRUE(cards->cardUI->activeSelf()) << "the choice still opens";
}

} // namespace

} // namespace battle_attack_CardManagerTest
