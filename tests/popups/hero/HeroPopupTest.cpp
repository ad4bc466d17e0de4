// The hero screen: its list, the selection and the detail panel by index, the opening with its
// equipment fetch, the buttons to the details and the chooser, and its words.
#include "HeroTest.h"

#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"

namespace popups_hero_HeroPopupTest {

namespace {

using hero::test::HeroTest;
using WORDNAME = GlobalData::WORDNAME;

// Checks the hero screen against seeded data: the heroes, equipment and scrolls are set up, the
// scene and the screen are opened, and the list, the panel and the badges are compared with what
// the seed implies. The panel opens after its equipment request is answered, so the tests of the
// opening step the world themselves, and Fetches counts those requests among the sent packets.
// `details` and `wear` record how they were opened and closed, which lets the button tests check
// the arguments passed on.
class HeroPopupTest : public HeroTest {
protected:
    int Fetches() const {
        int fetches = 0;
        for (const NetWorkServeDatas& packet : net.sent)
            fetches += packet.netWorkURLType == NetWorkURLType::Get_Equipments ? 1 : 0;
        return fetches;
    }
};

// An owned hero is listed even with no pieces; one who is not owned needs at least ten. Heroes 1
// and 2 sit on either side of that limit with 9 and 10.
TEST_F(HeroPopupTest, OwnedHeroesAndThoseWithTenPiecesAreListed) {
    struct Case {
        int hero;
        bool own;
        int pieces;
        bool listed;
    };
    const Case cases[] = {
        {1, false, 9, false}, {2, false, 10, true}, {3, true, 0, true}, {4, false, 0, false}, {5, true, 12, true}};
    for (const Case& c : cases)
        Hero(c.hero, c.own, 1, 0, c.pieces);
    OpenScene();
    OpenHeroes();
    // Collects 2, 3, 5 in the order of the cases, which is not the list's order, so it serves for
    // the count of three below.
    std::vector<int> expected;
    for (const Case& c : cases)
        if (c.listed) expected.push_back(c.hero);
    // Equal in tier and level: the owned heroes first, each group in hero order.
    EXPECT_EQ(Listed(), (std::vector<int>{3, 5, 2}));
    EXPECT_EQ(SlotAt(2)->images[1]->material, StageKit::Grayscale()) << "hero 2 is grey";
    EXPECT_EQ(screen().currentScrollNum, static_cast<int>(expected.size()));
}

// The keys are tier, then level, both highest first, then owned before not owned. Heroes 0, 3 and
// 6 are equal in all three, which leaves their order to the stability of the sort.
TEST_F(HeroPopupTest, TheListSortsByTierLevelAndOwnershipAndKeepsTiesInTheirOrder) {
    Hero(0, true, 5, 1);
    Hero(1, true, 1, 2);
    // The ten pieces get this hero listed without being owned. It equals hero 1 in tier and level,
    // so ownership alone decides between them.
    Hero(2, false, 1, 2, 10);
    Hero(3, true, 5, 1);
    Hero(4, true, 7, 1);
    Hero(6, true, 5, 1);
    Hero(7, true, 1, 0);
    OpenScene();
    OpenHeroes();
    // Tier 2 gives 1 and 2, tier 1 gives 4 at level 7 and then 0, 3, 6 at level 5, and tier 0
    // gives 7.
    const std::vector<int> sorted{1, 2, 4, 0, 3, 6, 7};
    EXPECT_EQ(Listed(), sorted);
    EXPECT_EQ(Selected(), 1) << "the first slot after sorting";
    // Ties keep the order they have now, not the hero order.
    std::swap(screen().scrollslots[3], screen().scrollslots[5]);
    // Positions 3 and 5 held heroes 0 and 6, so the tied group now reads 6, 3, 0. A sort that fell
    // back on the hero index would turn it into 0, 3, 6 again.
    screen().Sort();
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 4, 6, 3, 0, 7}));
    // Laid out five a row, in list order.
    const auto at = [this](int position) {
        return SlotAt(position)->gameObject()->rectTransform()->anchoredPosition();
    };
    EXPECT_LT(at(0).x, at(1).x);
    EXPECT_FLOAT_EQ(at(0).y, at(4).y);
    // Anchored y grows upwards, so a lower row has the smaller value.
    EXPECT_LT(at(5).y, at(0).y) << "the sixth slot starts the second row";
    EXPECT_FLOAT_EQ(at(5).x, at(0).x);
}

TEST_F(HeroPopupTest, TheDetailPanelShowsTheSelectedHeroByIndex) {
    std::shared_ptr<Unit> hero = Hero(3, true, 2, 1, 5);
    goods().experienceScroll[1] = 5;
    const auto [weapon, armour] = WearIndexes(3);
    // The arguments after the index are tier 2, level 5 and the wearing hero, 3. No armour is
    // added, so the same panel shows a filled and an empty equipment box.
    Piece(weapon, 2, 5, 3);
    OpenScene();
    OpenHeroes();
    ASSERT_EQ(Selected(), 3);
    const SpriteZip& zip = SpriteZip::Instance();
    EXPECT_TRUE(Image(HeroPopup::IllustImage)->gameObject()->activeSelf());
    EXPECT_EQ(Image(HeroPopup::IllustImage)->sprite, zip.unitHeroIllust[3]);
    EXPECT_EQ(Image(HeroPopup::TierFrameImage)->sprite, screen().pics[1]) << "the screen's tier frame 1";
    // The screen's hero pictures start at position 7 of `pics`, so hero 3 has picture 10.
    EXPECT_EQ(Image(HeroPopup::HeroPictureImage)->sprite, screen().pics[3 + 7]);
    // Going up from tier 1 takes 40 pieces, so five fill an eighth of the gauge. The texts below
    // show the same pair, padded to two digits.
    EXPECT_FLOAT_EQ(Image(HeroPopup::PieceGaugeImage)->fillAmount(), 5.0f / 40.0f);
    EXPECT_EQ(Text(HeroPopup::NameText)->text, Word(WORDNAME::HeroName, "Hero_3"));
    EXPECT_EQ(Text(HeroPopup::PieceText)->text, "05/40");
    EXPECT_EQ(Text(HeroPopup::TierUpPieceText)->text, "05/40");
    EXPECT_EQ(Text(HeroPopup::ScrollText)->text, "05/03") << "five scrolls at level 2";
    const auto stats = data().UnitStatus(UnitType::Hero, 3, 3);
    // The first line is the hero's level and the next three are its stats, in the order of the
    // labels Level, Power, Range and AttackSpeed in text 2.
    EXPECT_EQ(Text(HeroPopup::StatText)->text,
              engine::Format("2\n{0}\n{1}\n{2}", engine::FormatNumber(stats[0], "F0"),
                             engine::FormatNumber(stats[1], "F0"), engine::FormatNumber(stats[2], "F0")));
    EXPECT_EQ(Text(HeroPopup::StatText)->text.find('.'), std::string::npos) << "no decimals";
    // A level-5 weapon of tier 2, and no armour.
    EXPECT_EQ(Text(HeroPopup::WeaponLevelText)->text, "Lv.05");
    EXPECT_EQ(Image(HeroPopup::WeaponBgImage)->sprite, zip.tierBg[2]);
    EXPECT_EQ(Image(HeroPopup::WeaponIconImage)->sprite, zip.equipments[static_cast<std::size_t>(weapon)]);
    // With nothing worn the level text is empty, the background falls back to tier 0 and the icon
    // to the screen's empty picture.
    EXPECT_EQ(Text(HeroPopup::ArmorLevelText)->text, "");
    EXPECT_EQ(Image(HeroPopup::ArmorBgImage)->sprite, zip.tierBg[0]);
    EXPECT_EQ(Image(HeroPopup::ArmorIconImage)->sprite, screen().pics[HeroPopup::EmptyPicture]);
    (void)armour;
    (void)hero;
}

// Hero 0 needs 60 pieces at tier 2 and has 30, while hero 1 has enough at tier 0 with 25. Both are
// at level 1, where two scrolls pay for a level, and the free armour piece fits hero 1.
TEST_F(HeroPopupTest, TheGaugeAndTheBadgesFollowTheSelectedHero) {
    Hero(0, true, 1, 2, 30);
    Hero(1, true, 1, 0, 25);
    goods().experienceScroll[1] = 2;
    Piece(WearIndexes(1).second, 1, 1);
    OpenScene();
    OpenHeroes();
    ASSERT_EQ(Selected(), 0);
    EXPECT_FLOAT_EQ(Image(HeroPopup::PieceGaugeImage)->fillAmount(), 30.0f / 60.0f);
    struct Case {
        int badge;
        bool hero0, hero1;
    };
    // Badges 1 to 4 stand for weapon, armour, tier-up and level-up. Hero 0 can just level up; hero
    // 1 has everything but a better weapon.
    const Case cases[] = {{1, false, false}, {2, false, true}, {3, false, true}, {4, true, true}};
    for (const Case& c : cases)
        EXPECT_EQ(Badge(c.badge), c.hero0) << "hero 0, badge " << c.badge;
    // Calls the slot's button handler directly; the selection alone must refresh the panel's
    // badges, without a new opening.
    SlotAt(1)->ButtonFuntion("HeroSlotBtn", "");
    ASSERT_EQ(Selected(), 1);
    for (const Case& c : cases)
        EXPECT_EQ(Badge(c.badge), c.hero1) << "hero 1, badge " << c.badge;
    EXPECT_TRUE(Badge(HeroPopup::ScreenBadge));
    EXPECT_TRUE(Button(HeroPopup::TierUpButton)->interactable());
    EXPECT_TRUE(Button(HeroPopup::LevelUpButton)->interactable());
}

// An empty list is a valid state: the screen still opens, the hero's pictures are hidden and the
// texts about a hero are blank.
TEST_F(HeroPopupTest, WithNoHeroListedNothingIsSelectedAndTheButtonsToTheDetailsDoNothing) {
    engine::LogCapture log;
    OpenScene();
    OpenHeroes();
    EXPECT_TRUE(screen().popupActive());
    EXPECT_TRUE(screen().scrollslots.empty());
    EXPECT_EQ(screen().ChoiceHeroUnit(), nullptr);
    EXPECT_FALSE(Image(HeroPopup::IllustImage)->gameObject()->activeSelf());
    EXPECT_FALSE(Image(HeroPopup::HeroPictureImage)->gameObject()->activeSelf());
    // These texts depend on the selected hero. Fixed labels such as 2, 6 and 8 keep their words
    // and are left out.
    for (int text : {0, 1, 3, 4, 5, 7, 9})
        EXPECT_EQ(Text(text)->text, "") << text;
    EXPECT_EQ(Image(HeroPopup::WeaponIconImage)->sprite, screen().pics[HeroPopup::EmptyPicture]);
    EXPECT_EQ(Image(HeroPopup::ArmorIconImage)->sprite, screen().pics[HeroPopup::EmptyPicture]);
    for (const char* button : {"HeroInfoBtn", "WeaponBtn", "ArmorBtn"}) {
        finger.Click(button);
        world.Step();
    }
    EXPECT_TRUE(details->opened.empty());
    EXPECT_TRUE(wear->opened.empty());
    for (const char* button : {"LevelUpBtn", "TierUpBtn"}) {
        finger.Click(button);
        world.Step();
    }
    // The level-up and tier-up buttons do reach their handlers, which log the absent hero and
    // stop: two clicks, two lines, and no error.
    EXPECT_EQ(log.Count(engine::LogType::Log, "choiceUnit has null"), 2);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_FALSE(Badge(HeroPopup::ScreenBadge));
}

TEST_F(HeroPopupTest, TheButtonsReachTheDetailsAndTheChooserWithTheSelectedHero) {
    std::shared_ptr<Unit> hero = Hero(8, true, 3, 1);
    OpenScene();
    OpenHeroes();
    const auto [weapon, armour] = WearIndexes(8);
    for (const char* button : {"HeroInfoBtn", "WeaponBtn", "ArmorBtn", "HeroCloseBtn"}) {
        finger.Click(button);
        world.Step();
    }
    ASSERT_EQ(details->opened.size(), 1u);
    EXPECT_EQ(details->opened[0].first, hero);
    EXPECT_FALSE(details->opened[0].second) << "not the party-choice mode";
    EXPECT_EQ(details->closed, 1);
    // Each entry holds the kind, the hero's equipment index for that kind and the hero's index.
    EXPECT_EQ(wear->opened, (std::vector<std::tuple<EquipmentType, int, int>>{{EquipmentType::Weapon, weapon, 8},
                                                                              {EquipmentType::Armor, armour, 8}}));
}

// While an opening waits for its answer, a further call is ignored. Queuing it instead would send
// a second request and open the panel again after the first one finished.
TEST_F(HeroPopupTest, ASecondOpeningWhileTheFetchIsPendingQueuesNothingAndThePanelOpensOnce) {
    Hero(0, true);
    OpenScene();
    screen().SetOpenPopUp();
    world.Step();
    screen().SetOpenPopUp();
    // The extra steps give a second request time to show up before the answers are handed out.
    world.Step(3);
    EXPECT_FALSE(screen().popupActive()) << "not before the fetch is answered";
    net.ReplyAll();
    EXPECT_EQ(Fetches(), 1);
    // The answer has arrived, and this step lets the waiting opening carry on to show the panel.
    world.Step();
    EXPECT_TRUE(screen().popupActive());
    EXPECT_EQ(Selected(), 0);
    // Lets pending work run out, so that a merely delayed second opening would appear in the
    // count.
    Settle();
    EXPECT_EQ(Fetches(), 1) << "the second opening was dropped, not delayed";
    // Once the opening is over, the next one fetches again.
    screen().SetOpenPopUp();
    Settle();
    EXPECT_EQ(Fetches(), 2);
}

// Closing must cancel a waiting opening, or the late answer would show the hero screen over the
// tab chosen since. It must also clear the waiting state, or the next opening would be ignored;
// the second fetch shows that it is not.
TEST_F(HeroPopupTest, AnOpeningThatIsClosedBeforeTheFetchReturnsStaysClosed) {
    Hero(0, true);
    OpenScene();
    screen().SetOpenPopUp();
    world.Step();
    screen().SetClosePopUp(0);
    Settle();
    EXPECT_FALSE(screen().popupActive()) << "another tab was chosen meanwhile";
    screen().SetOpenPopUp();
    Settle();
    EXPECT_TRUE(screen().popupActive());
    EXPECT_EQ(Fetches(), 2);
}

TEST_F(HeroPopupTest, TheFetchedEquipmentIsWhatThePanelShows) {
    Hero(0, true);
    const int weapon = WearIndexes(0).first;
    // The weapon comes into being when the request is answered, so a panel filled in before the
    // answer would show an empty weapon box. The last argument makes hero 0 its wearer.
    net.replies[NetWorkURLType::Get_Equipments] = [weapon] { Piece(weapon, 4, 9, 0); };
    OpenScene();
    OpenHeroes();
    EXPECT_EQ(Text(HeroPopup::WeaponLevelText)->text, "Lv.09");
    EXPECT_EQ(Image(HeroPopup::WeaponBgImage)->sprite, SpriteZip::Instance().tierBg[4]);
}

TEST_F(HeroPopupTest, TheWordsFollowTheLanguage) {
    OpenScene();
    // The scene stays open while the language changes, so the texts must be rewritten in place.
    // Going through two languages makes at least one of the changes real, whichever was set at the
    // start.
    for (GlobalData::LanguegeType language : {GlobalData::LanguegeType::kr, GlobalData::LanguegeType::en}) {
        GlobalData::Instance().ChangeLangue(language);
        const auto word = [](const char* key) { return Word(WORDNAME::WordUI, key); };
        EXPECT_EQ(Text(2)->text,
                  word("Level") + "\n" + word("Power") + "\n" + word("Range") + "\n" + word("AttackSpeed"));
        struct Case {
            int text;
            const char* key;
            const char* suffix;
        };
        for (const Case& c : {Case{6, "RankUp0", ""}, Case{8, "LevelUp", ""}, Case{22, "Battle", ""},
                              Case{30, "BackgroundExplanation", ""}, Case{31, "WaitingVoice", "+5"},
                              Case{35, "SpecialSkill", "+5"}, Case{38, "AttackVoice", "+5"}, Case{39, "GoBack", ""},
                              Case{40, "Information", ""}, Case{41, "Yes", ""}, Case{42, "UnLock", ""}}) {
            EXPECT_EQ(Text(c.text)->text, word(c.key) + c.suffix) << c.text;
            // Both sides of the comparison above look up the same key, so an unknown key could
            // yield equal texts and pass; this check catches that case.
            EXPECT_EQ(Text(c.text)->text.find("Not Key"), std::string::npos) << c.key;
        }
    }
}

TEST_F(HeroPopupTest, ClosingKeepsTheScreensBadgeUpToDate) {
    Hero(0, true, 1, 0, 20);
    goods().experienceScroll[1] = 0;
    OpenScene();
    EXPECT_TRUE(Badge(HeroPopup::ScreenBadge)) << "the start-up builds the list once";
    OpenHeroes();
    // With no scrolls, the twenty pieces at tier 0 were the sole reason for the badge. Once they
    // are gone, the slot recomputes its flags and the screen's badge must be hidden after closing.
    data().heroList[0]->piece = 0;
    SlotAt(0)->CheckNotice();
    screen().SetClosePopUp(0);
    EXPECT_FALSE(screen().popupActive());
    EXPECT_FALSE(Badge(HeroPopup::ScreenBadge));
}

} // namespace

} // namespace popups_hero_HeroPopupTest
