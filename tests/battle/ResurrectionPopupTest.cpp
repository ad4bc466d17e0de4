#include "StageFlowTest.h"

#include "battle/hud/ResurrectionPopup.h"
#include "common/MyTime.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandomSource.h"

#include <set>

namespace battle_ResurrectionPopupTest {

namespace {

using battle::test::StageFlowTest;

class ResurrectionPopupTest : public StageFlowTest {
protected:
    // One unit stays alive, so the stage runs on while others have fallen.
    void SetUp() override {
        LoadShippedWords();
        Begin(StageType::CampaignStage);
        popup = engine::FindObjectOfType<ResurrectionPopup>();
        // A fatal failure here makes the test framework skip the test body, so no test runs with a
        // null popup.
        ASSERT_NE(popup, nullptr);
    }
    // `count` units that have fallen, with DPS 10, 20, ...; heroes 0, 1, ... then normal units.
    std::vector<Player*> Fallen(int count, int heroes = 0) {
        std::vector<Player*> units;
        for (int i = 0; i < count; ++i) {
            // Normal units keep the running number: Fallen(2, 1) gives hero 0 with DPS 10 and unit
            // 1001 with DPS 20, not unit 1000.
            Player* unit = squad->Join(10.0f * static_cast<float>(i + 1), i < heroes ? i : 1000 + i);
            squad->Fall(*unit);
            units.push_back(unit);
        }
        return units;
    }
    // Unwraps the popup's references into plain pointers, in card order, so they compare directly
    // with the result of Fallen.
    std::vector<Player*> Offered() const {
        std::vector<Player*> offered;
        for (const engine::Ref<Player>& unit : popup->reviveUnits)
            offered.push_back(unit.get());
        return offered;
    }

    ResurrectionPopup* popup = nullptr;
};

TEST_F(ResurrectionPopupTest, UpToThreeDifferentFallenUnitsAreOfferedAndFewerRepeatOne) {
    struct Case {
        int fallen;
        std::size_t different;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{6, 3}}) {
        SCOPED_TRACE(c.fallen);
        // Drops the units of the case before, otherwise they would still be in the draw and the
        // counts would not match.
        squad->fallen.clear();
        const std::vector<Player*> units = Fallen(c.fallen);
        popup->ChoiceRiviveUnits();
        const std::vector<Player*> offered = Offered();
        ASSERT_EQ(offered.size(), 3u);
        const std::set<Player*> distinct(offered.begin(), offered.end());
        EXPECT_EQ(distinct.size(), c.different);
        for (Player* unit : offered)
            EXPECT_NE(std::find(units.begin(), units.end(), unit), units.end());
        // With two fallen units, cards 0 and 1 must differ and only card 2 may repeat one. With
        // one fallen unit, all three cards show it.
        for (std::size_t i = 0; i < std::min<std::size_t>(c.different, 3); ++i)
            EXPECT_EQ(std::count(offered.begin(), offered.begin() + static_cast<long>(c.different), offered[i]), 1)
                << "the first cards are different units";
    }
}

TEST_F(ResurrectionPopupTest, TheDrawSwapsEachCardWithARandomLaterUnit) {
    // The order goes from 0 1 2 3 to 3 1 2 0, then 3 0 2 1, and the last swap leaves unit 2 in
    // place, so the cards are 3, 0 and 2. The upper bound of each draw is exclusive.
    const std::vector<Player*> units = Fallen(4);
    // Range(0, 4) -> 3, Range(1, 4) -> 3, Range(2, 4) -> 2.
    engine::Random::SetSource(std::make_unique<engine::ScriptedRandomSource>(std::initializer_list<double>{3, 3, 2}));
    popup->ChoiceRiviveUnits();
    engine::Random::ResetSource();
    EXPECT_EQ(Offered(), (std::vector<Player*>{units[3], units[0], units[2]}));
}

TEST_F(ResurrectionPopupTest, ACardShowsItsUnitAndItsChoiceRevivesItAndReleasesTheClock) {
    SpriteZip::Instance().heroCardIlluset = {engine::Sprite::Create("HeroCard_0", {64, 64}),
                                             engine::Sprite::Create("HeroCard_1", {64, 64})};
    SpriteZip::Instance().normalCardIlluset.assign(15, engine::Sprite::Create("NormalCard", {64, 64}));
    const std::vector<Player*> units = Fallen(2, 1);
    // A fractional value next to the whole 20 shows that the card prints decimals only where there
    // are some.
    units[0]->dps = 12.5f;
    popup->SetOpenPopUp();
    ASSERT_TRUE(popup->popupActive());
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 0.0f);
    // Each card owns three text boxes in a row: name, DPS and button. Card 2 therefore uses boxes
    // 6, 7 and 8. The draw is random, so the expected texts depend on which unit the card holds.
    for (int j = 0; j < 3; ++j) {
        const Player* unit = popup->reviveUnits[static_cast<std::size_t>(j)].get();
        const bool hero = unit == units[0];
        EXPECT_EQ(
            popup->textBoxes[static_cast<std::size_t>(3 * j)].textBoxes->text,
            GlobalData::Instance().GetWord(hero ? GlobalData::WORDNAME::HeroName : GlobalData::WORDNAME::NormalUnitName,
                                           hero ? "Hero_0" : "Normal_1"));
        EXPECT_EQ(popup->textBoxes[static_cast<std::size_t>(3 * j + 1)].textBoxes->text,
                  hero ? "DPS : 12.5" : "DPS : 20");
        EXPECT_EQ(popup->textBoxes[static_cast<std::size_t>(3 * j + 2)].textBoxes->text, "Choose");
        EXPECT_EQ(popup->images[static_cast<std::size_t>(j)]->sprite,
                  hero ? SpriteZip::Instance().heroCardIlluset[0] : SpriteZip::Instance().normalCardIlluset[1]);
    }
    // Remembered before the click, as the choice closes the popup. Button numbers count from 0, so
    // ChoiceBtn1 belongs to the second card.
    Player* chosen = popup->reviveUnits[1].get();
    finger.Click("ChoiceBtn1");
    EXPECT_FALSE(popup->popupActive());
    ASSERT_EQ(squad->revived.size(), 1u);
    EXPECT_EQ(squad->revived[0].get(), chosen);
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 1.0f);
}

TEST_F(ResurrectionPopupTest, WithNobodyFallenThePopupDoesNotOpenOrPauseTheGame) {
    popup->SetOpenPopUp();
    EXPECT_FALSE(popup->popupActive());
    EXPECT_TRUE(popup->reviveUnits.empty());
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 1.0f);
    // Asks for a card although none was drawn; the clock must still read 1 afterwards.
    popup->ReviveUnit(0);
    EXPECT_FLOAT_EQ(MyTime::TimeScale(), 1.0f);
}

} // namespace

} // namespace battle_ResurrectionPopupTest
