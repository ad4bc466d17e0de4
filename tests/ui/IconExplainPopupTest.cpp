/*
 * Opens the reward tooltip in the settled lobby with different rewards and compares its pictures
 * and texts with the sprite tables and the word tables. The tooltip is one shared instance that
 * keeps what it last showed, and some rewards rewrite just part of it. Several tests therefore
 * open one reward first and check what remains after the next, so the order of the openings
 * matters.
 */
#include "LobbyTest.h"

#include "engine/core/Object.h"

namespace ui_IconExplainPopupTest {

namespace {

using WORDNAME = GlobalData::WORDNAME;

class IconExplainPopupTest : public ui::test::LobbyTest {
protected:
    IconExplainPopupTest() {
        OpenLobby();
        Settle();
    }
    static IconExplainPopup& tooltip() { return *IconExplainPopup::instance; }
    // Text 0 is the name, 1 the amount or rank, 2 the explanation and 3 the title.
    static std::string Text(int index) { return TextOf(tooltip(), index)->text; }
    // Expected texts are looked up in the same tables and the current language, so a change of
    // wording does not break the tests.
    static std::string Word(WORDNAME table, const std::string& key) {
        return GlobalData::Instance().GetWord(table, key);
    }
    // Image 0 is the background and image 1 the picture of the reward.
    static std::shared_ptr<engine::Sprite> Image(int index) {
        return tooltip().images.at(static_cast<std::size_t>(index))->sprite;
    }
};

TEST_F(IconExplainPopupTest, EachRewardTypeShowsItsPictureNameAndAmountOrRank) {
    // The holdings differ from the reward amounts below, so a tooltip showing the reward's amount
    // instead would fail: 500 gold is offered while the text has to say 1200.
    goods().gold = 1200;
    goods().vel = 35;
    goods().experienceScroll = {7, 9};
    goods().tiket = {0, 4, 0, 0};
    data().heroList[5]->piece = 13;
    const SpriteZip& zip = SpriteZip::Instance();
    const std::string owned = Word(WORDNAME::WordUI, "Reserves");
    const std::string explained = Word(WORDNAME::WordUI, "Explanation");
    // Goods and pieces show what the player owns, units and equipment show a rank. The third value
    // of a reward is read differently by the last two: a unit with 1 shows rank 2 on tierBg[1],
    // equipment with 2 shows rank 2 on tierBg[3].
    const struct Case {
        RewardInfo reward;
        std::shared_ptr<engine::Sprite> background;
        std::string name, amount, explanation;
    } cases[] = {
        {{RewardType::Money, 0, 500}, zip.etcImgaes[2], Word(WORDNAME::GoodsName, "Gold"), owned + ": 1200", explained},
        {{RewardType::Money, 1, 5}, zip.etcImgaes[2], Word(WORDNAME::GoodsName, "Vel"), owned + ": 35", explained},
        {{RewardType::Scroll, 1, 3},
         zip.etcImgaes[2],
         Word(WORDNAME::GoodsName, "HeroScroll"),
         owned + ": 9",
         explained},
        {{RewardType::Tiket, 1, 1}, zip.etcImgaes[2], Word(WORDNAME::GoodsName, "Ticket1"), owned + ": 4", explained},
        {{RewardType::Piece, 5, 2}, zip.etcImgaes[2], Word(WORDNAME::HeroName, "Hero_5"), owned + ": 13", explained},
        {{RewardType::Unit, 2, 1},
         zip.tierBg[1],
         Word(WORDNAME::NormalUnitName, "Normal_2"),
         Word(WORDNAME::WordUI, "Rank") + " : 2",
         Word(WORDNAME::NormalExplain, "Normal_B_2")},
        {{RewardType::Equipment, 4, 2},
         zip.tierBg[3],
         Word(WORDNAME::EquipmentName, "Equip_4"),
         Word(WORDNAME::WordUI, "Rank") + " : 2",
         explained},
    };
    for (const Case& c : cases) {
        const std::string what = "type " + std::to_string(static_cast<int>(c.reward.rewardType));
        tooltip().OpenIconExplan(c.reward);
        EXPECT_TRUE(tooltip().popupActive()) << what;
        EXPECT_TRUE(tooltip().btns[0]->interactable()) << what;
        EXPECT_EQ(Image(0), c.background) << what;
        EXPECT_EQ(Text(0), c.name) << what;
        EXPECT_EQ(Text(1), c.amount) << what;
        EXPECT_EQ(Text(2), c.explanation) << what;
    }
    // The last case was equipment 4, and the tooltip still shows it.
    EXPECT_EQ(Image(1), zip.equipments[4]);
}

TEST_F(IconExplainPopupTest, ARandomUnitOrPieceShowsTheKindDrawnOrTheRandomPicture) {
    const SpriteZip& zip = SpriteZip::Instance();
    // A kind of -1 stands for a random unit. As long as no kind has been drawn, the random picture
    // appears.
    tooltip().OpenIconExplan({RewardType::Unit, -1, 0});
    EXPECT_EQ(Image(1), zip.randImage[2]);
    RewardInfo drawn(RewardType::Unit, -1, 0);
    // Once a kind is drawn it takes the place of the -1, for the picture and for the name.
    drawn.rewardRandKind = 6;
    tooltip().OpenIconExplan(drawn);
    EXPECT_EQ(Image(1), zip.unitNormalIcons[6]);
    EXPECT_EQ(Text(0), Word(WORDNAME::NormalUnitName, "Normal_6"));
    // Kept for comparison: the piece without a hero clears the name but leaves the unit's amount
    // text in place.
    const std::string amount = Text(1);
    tooltip().OpenIconExplan({RewardType::Piece, -1, 3});
    EXPECT_EQ(Text(0), "") << "a piece of no hero has no name";
    EXPECT_EQ(Text(1), amount) << "and writes nothing else";
}

TEST_F(IconExplainPopupTest, EnergyNamesItselfAndKeepsThePreviousAmountAndExplanation) {
    goods().gold = 42;
    // Gold is opened first so that the amount and explanation left behind are known. The 42
    // expected after the energy reward is still the gold amount.
    tooltip().OpenIconExplan({RewardType::Money, 0, 100});
    tooltip().OpenIconExplan({RewardType::Money, 2, 5});
    EXPECT_EQ(Text(0), Word(WORDNAME::GoodsName, "Energy"));
    EXPECT_EQ(Text(1), Word(WORDNAME::WordUI, "Reserves") + ": 42");
    EXPECT_EQ(Text(2), Word(WORDNAME::WordUI, "Explanation"));
    // Energy was shown last, so its name has to survive a reward type that the tooltip does not
    // handle.
    tooltip().OpenIconExplan({RewardType::ETC, 0, 5});
    EXPECT_EQ(Text(0), Word(WORDNAME::GoodsName, "Energy")) << "other reward types change nothing";
}

// The title is written again at a change of language instead of staying in the first one.
TEST_F(IconExplainPopupTest, TheTitleFollowsTheLanguage) {
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        // The tooltip is not opened in this loop, so the title has to change with the language
        // alone.
        GlobalData::Instance().ChangeLangue(static_cast<GlobalData::LanguegeType>(language));
        EXPECT_EQ(Text(3), Word(WORDNAME::WordUI, "Details")) << GlobalData::LanguageNames[language];
    }
    // The loop leaves the last language active. A title that never changed would still read as the
    // English word.
    EXPECT_NE(Text(3), "Details") << "the last language has a word of its own";
}

TEST_F(IconExplainPopupTest, TheBackdropClosesItAndASecondTooltipRemovesItself) {
    EXPECT_EQ(Text(3), Word(WORDNAME::WordUI, "Details"));
    tooltip().OpenIconExplan({RewardType::Money, 0, 1});
    world.Step();
    // The press goes to a screen position instead of a named control: the middle of the 1080 wide
    // screen, near one end of its height.
    finger.Click(engine::Vector2{540.0f, 1800.0f});
    world.Step();
    EXPECT_FALSE(tooltip().popupActive());
    IconExplainPopup* first = &tooltip();
    // The second tooltip must not take over the shared instance. A step passes before the
    // comparison so that its start and its removal can take effect.
    auto* second = engine::GameObject::Create("SecondTooltip")->AddComponent<IconExplainPopup>();
    world.Step();
    EXPECT_EQ(&tooltip(), first);
    EXPECT_TRUE(engine::FindObjectsOfType<IconExplainPopup>().size() == 1u || second == nullptr);
}

} // namespace

} // namespace ui_IconExplainPopupTest
