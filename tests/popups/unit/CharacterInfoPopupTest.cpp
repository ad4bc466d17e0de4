// The unit details in the lobby: the strip in its three contents, the pages and the preview, the
// texts with their insertions, the normal unit's level-up and the voices.
#include "../PartyLobbyTest.h"

#include "battle/squad/MIniInGameInfo.h"
#include "battle/squad/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "popups/unit/UnitFace.h"
#include "scenes/SquadTemplates.h"

#include <algorithm>

namespace popups_unit_CharacterInfoPopupTest {

namespace {

using Popup = CharacterInfoPopup;
using WORDNAME = GlobalData::WORDNAME;

// Cases fill the player's data, open the lobby and then the details popup, and read the result
// back from the popup's slots, toggles and texts. After OpenLobbyRecorded the preview logs the
// units it is asked to show in `preview->shown`. After OpenLobby the popup drives the battle's own
// preview, whose player and camera can be inspected. The game tables, the stage type and the bonus
// units are shared state that the popup reads, so a case sets them before it calls Open.
class CharacterInfoPopupTest : public party::test::PartyLobbyTest {
protected:
    // The strip's units, in strip order, as (type, index).
    static std::vector<std::pair<UnitType, int>> Strip() {
        // The type is kept beside the index because heroes and normal units share index numbers:
        // hero 4 and normal unit 4 can stand in the same strip.
        std::vector<std::pair<UnitType, int>> units;
        for (const CharacterSlot* slot : Slots<CharacterSlot>(details()))
            units.emplace_back(slot->unit->unitType, slot->unit->index);
        return units;
    }
    static engine::Toggle& Tab(int tab) { return *details().toggles[static_cast<std::size_t>(tab)]; }
    static engine::Button& LevelUp() { return *details().unitLevelUpButton(); }
    // The normal unit's row of the player table, with its attack damage set.
    static void SetNormalDamage(int kind, float damage) {
        // Normal units follow the heroes in the player table from row 1000, so kind 7 is row 1007.
        // The write goes into the shared table, and a text already drawn keeps its old number
        // until the popup is opened again.
        DataManager::Instance().playerDatas->at(1000 + kind)->attackDamage = damage;
    }
};

// Tier outranks level: heroes 2 and 7 (tier 1, level 3) come before hero 4 (tier 0, level 5). The
// party choice sorts both types together, so normal unit 6, also tier 1 and level 3, follows the
// two heroes it ties with, and normal unit 1 at level 8 precedes hero 4 at level 5 within tier 0.
TEST_F(CharacterInfoPopupTest, TheStripHoldsWhatTheOpeningAsksForHighestTierAndLevelFirstTiesInOrder) {
    OwnHero(2, 3, 1);
    OwnHero(7, 3, 1);
    OwnHero(4, 5, 0);
    data().heroList[9]->piece = 10; // listed with a hero, not in the party choice
    data().heroList[11]->piece = 9; // never listed
    OwnUnit(6, 3, 1);
    OwnUnit(1, 8, 0);
    OpenLobbyRecorded();
    using U = UnitType;
    const struct Case {
        const char* what;
        std::shared_ptr<CommonStatusInfo> unit;
        bool showAllType;
        std::vector<std::pair<UnitType, int>> strip;
    } cases[] = {
        {"a hero", data().heroList[4], false, {{U::Hero, 2}, {U::Hero, 7}, {U::Hero, 4}, {U::Hero, 9}}},
        {"a normal unit", data().ownItemList[ItemType::Unit][1][0], false, {{U::Normal, 6}, {U::Normal, 1}}},
        {"party choice",
         data().heroList[4],
         true,
         {{U::Hero, 2}, {U::Hero, 7}, {U::Normal, 6}, {U::Normal, 1}, {U::Hero, 4}}},
    };
    for (const Case& c : cases) {
        details().Open(c.unit, c.showAllType);
        world.Step();
        EXPECT_EQ(Strip(), c.strip) << c.what;
        EXPECT_EQ(details().btns[Popup::EnterButton]->gameObject()->activeSelf(), c.showAllType) << c.what;
        // The comparison is by pointer, so the slot must hold the very record the popup was opened
        // with, not an equal copy. Hero 4 is opened from the third and the fifth place, so a mark
        // that simply sat on the first slot would fail.
        for (const CharacterSlot* slot : Slots<CharacterSlot>(details()))
            EXPECT_EQ(slot->images[CharacterSlot::SelectionMark]->gameObject()->activeSelf(), slot->unit == c.unit)
                << c.what << ": only the shown unit is selected";
        details().SetClosePopUp(0);
    }
}

TEST_F(CharacterInfoPopupTest, AStripPressOnANormalUnitBringsTheBattlePageBackAndTheStoryAndSoundTabsAreOff) {
    OwnHero(3, 4, 1);
    const auto normal = OwnUnit(2, 5, 0);
    OpenLobbyRecorded();
    // Opened as a party choice, because a hero's plain strip holds heroes alone and the normal
    // unit pressed later would have no slot.
    details().Open(data().heroList[3], true);
    world.Step();
    ASSERT_TRUE(details().popupActive());
    EXPECT_EQ(preview->shown.back(), std::pair(UnitType::Hero, 3)) << "the preview starts on the hero";
    for (int tab : {Popup::StoryTab, Popup::SoundTab})
        EXPECT_TRUE(Tab(tab).interactable()) << "a hero's tab " << tab;
    Tab(Popup::StoryTab).SetIsOn(true);
    ASSERT_FALSE(Tab(Popup::BattleTab).isOn());
    EXPECT_FALSE(preview->gameObject()->activeSelf()) << "the preview hides with the battle page";
    EXPECT_TRUE(Shown(details(), Popup::StoryPage));

    // Emptied so that what is logged from here on comes from the slot press, not from the opening
    // on the hero.
    preview->shown.clear();
    ClickSlot(*SlotOf<CharacterSlot>(details(), *normal));
    EXPECT_EQ(details().choiceUnit, normal);
    EXPECT_TRUE(Tab(Popup::BattleTab).isOn());
    EXPECT_TRUE(Shown(details(), Popup::BattlePage));
    EXPECT_FALSE(Shown(details(), Popup::StoryPage));
    EXPECT_TRUE(preview->gameObject()->activeSelf());
    ASSERT_FALSE(preview->shown.empty()) << "the preview turns into the unit";
    EXPECT_EQ(preview->shown.back(), std::pair(UnitType::Normal, 2));
    for (int tab : {Popup::StoryTab, Popup::SoundTab})
        EXPECT_FALSE(Tab(tab).interactable()) << "a normal unit's tab " << tab;
    for (const auto& layer : {details().panLayer, details().advLayer, details().ultimateSkillLayer})
        EXPECT_FALSE(layer->activeSelf()) << "the hero's texts hide";

    details().SetClosePopUp(0);
    EXPECT_FALSE(details().popupActive());
    EXPECT_FALSE(preview->gameObject()->activeSelf());
}

TEST_F(CharacterInfoPopupTest, TheDetailsDriveTheBattlesOneUnitPreview) {
    const auto hero = OwnHero(2, 6, 1);
    const auto unit = OwnUnit(7, 3, 2);
    OpenLobby();
    Settle();
    auto* camera = engine::GameObject::Create("PreviewCamera")->AddComponent<engine::Camera>();
    MIniInGameInfo* battle = SquadTemplates::Preview(nullptr, camera);
    // Replaces the lobby's preview with one built here, so that the test can look at the Player
    // the popup configures.
    details().mIniInGameInfo = engine::Ref<UnitPreview>(battle);
    details().Open(hero, true);
    world.Step();
    // Bound once and read again after the slot press: the test relies on the preview reconfiguring
    // its one Player in place, not making another for the next unit.
    const Player& shown = *battle->player;
    EXPECT_TRUE(battle->gameObject()->activeSelf());
    EXPECT_EQ(shown.playerData.playerIndex, 2);
    EXPECT_EQ(shown.myTier, 1);
    EXPECT_EQ(shown.level, 6);
    ClickSlot(*SlotOf<CharacterSlot>(details(), *unit));
    EXPECT_EQ(shown.playerData.playerIndex, 1007) << "the normal unit's row";
    EXPECT_EQ(shown.myTier, 2);
    details().SetClosePopUp(0);
    EXPECT_FALSE(battle->gameObject()->activeSelf());
}

TEST_F(CharacterInfoPopupTest, TheBattlePageRunsItsPreviewWorldAndEveryOtherStateStopsIt) {
    const auto hero = OwnHero(1, 4, 1);
    OpenLobby();
    Settle();
    auto* battle = dynamic_cast<MIniInGameInfo*>(details().mIniInGameInfo.get());
    ASSERT_NE(battle, nullptr) << "the lobby's details hold the battle's preview";
    // The argument true includes inactive objects. It is needed because the popup is still closed
    // here and its preview world is switched off.
    const engine::Camera* eye = battle->GetComponentInChildren<engine::Camera>(true);
    ASSERT_NE(eye, nullptr);
    // Looks the camera up among those that draw, and checks on each call that this agrees with the
    // active state of the preview's object. A camera left drawing for a hidden world, or a shown
    // world without its camera, fails at whichever step it happens.
    const auto running = [&] {
        const auto& drawn = engine::Camera::allCameras();
        const bool drawing = std::find(drawn.begin(), drawn.end(), eye) != drawn.end();
        EXPECT_EQ(drawing, battle->gameObject()->activeInHierarchy()) << "the camera goes with its world";
        return drawing;
    };
    EXPECT_FALSE(running()) << "closed";
    details().Open(hero, false);
    world.Step();
    EXPECT_TRUE(running()) << "on the battle page";
    EXPECT_EQ(battle->player->playerData.playerIndex, 1);
    Tab(Popup::StoryTab).SetIsOn(true);
    EXPECT_FALSE(running()) << "on the story page";
    Tab(Popup::BattleTab).SetIsOn(true);
    EXPECT_TRUE(running()) << "back on the battle page";
    details().SetClosePopUp(0);
    EXPECT_FALSE(running()) << "closed again";
}

// The next level costs the current level plus one: level 3 needs 4 scrolls and level 9 needs 10.
// Levels 10 and 12 stay grey with 99 scrolls against 11 and 13, so there it is the account level
// that blocks, not the price. The counts are padded to two digits.
TEST_F(CharacterInfoPopupTest, TheLevelUpButtonIsUsableBelowTheAccountLevelWithTheScrollsAndGreyOtherwise) {
    const struct Case {
        int level, scrolls;
        bool usable;
        const char* counts;
    } cases[] = {
        {3, 4, true, "04/04"},    {3, 3, false, "03/04"},   {9, 10, true, "10/10"},
        {10, 99, false, "99/11"}, {12, 99, false, "99/13"},
    };
    const auto unit = OwnUnit(5);
    OpenLobbyRecorded();
    for (const Case& c : cases) {
        // The popup holds this same record, so changing it and opening again is enough to redraw
        // the button and the counts.
        unit->level = c.level;
        goods().experienceScroll[0] = c.scrolls;
        details().Open(unit, false);
        const std::string what = "level " + std::to_string(c.level) + ", " + std::to_string(c.scrolls) + " scrolls";
        ASSERT_TRUE(LevelUp().gameObject()->activeSelf()) << what;
        EXPECT_EQ(LevelUp().interactable(), c.usable) << what;
        EXPECT_EQ(LevelUp().GetComponent<engine::Image>()->material, c.usable ? nullptr : details().grayscale) << what;
        EXPECT_EQ(Text(details(), Popup::ScrollText), c.counts) << what;
    }
    details().Open(OwnHero(0), false);
    EXPECT_FALSE(LevelUp().gameObject()->activeSelf()) << "a hero has no level-up here";
}

TEST_F(CharacterInfoPopupTest, ALevelUpSpendsTheScrollsQueuesTheUnitAndRedrawsItsSlot) {
    const auto unit = OwnUnit(4, 5, 1);
    OwnUnit(8, 5, 1);
    // From level 5 the step costs 6, which leaves 4 of these 10.
    goods().experienceScroll[0] = 10;
    OpenLobbyRecorded();
    details().Open(unit, false);
    // Opening the lobby may already have sent requests. This mark lets the checks below look at
    // what the level-up sent and nothing earlier.
    const std::size_t before = net.sent.size();
    finger.Click(Popup::UnitLevelUpButtonName);
    world.Step();
    Settle();
    EXPECT_EQ(unit->level, 6);
    EXPECT_EQ(goods().experienceScroll[0], 4);
    std::vector<NetWorkURLType> sent = net.Endpoints();
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before));
    // The scrolls and the unit's record once each, the scrolls first; the quest and achievement steps.
    const auto scrolls = std::find(sent.begin(), sent.end(), NetWorkURLType::POST_UnitExpAndTickets);
    const auto record = std::find(sent.begin(), sent.end(), NetWorkURLType::POST_UseNormalCharacts);
    // These are positions in the list, so less means sent earlier. A missing unit record would
    // give the end position and still pass, which is why the counts below are needed as well.
    EXPECT_LT(scrolls, record);
    for (NetWorkURLType type : {NetWorkURLType::POST_UnitExpAndTickets, NetWorkURLType::POST_UseNormalCharacts})
        EXPECT_EQ(std::count(sent.begin(), sent.end(), type), 1) << static_cast<int>(type);
    // At least one, not exactly one, since a level-up may advance more than one quest or
    // achievement.
    for (NetWorkURLType type : {NetWorkURLType::POST_DailyQuest, NetWorkURLType::POST_Achievement})
        EXPECT_GE(std::count(sent.begin(), sent.end(), type), 1) << static_cast<int>(type);
    const auto packet = std::find_if(
        net.sent.begin() + static_cast<std::ptrdiff_t>(before), net.sent.end(),
        [](const NetWorkServeDatas& p) { return p.netWorkURLType == NetWorkURLType::POST_UseNormalCharacts; });
    ASSERT_NE(packet, net.sent.end());
    EXPECT_EQ(packet->requestValue.size(), 15u) << "true, index, server row, level, tier and the ten places";
    const CharacterSlot* slot = SlotOf<CharacterSlot>(details(), *unit);
    EXPECT_EQ(TextOf(*slot, 0)->text, "LV.6");
    EXPECT_TRUE(slot->images[CharacterSlot::SelectionMark]->gameObject()->activeSelf()) << "it stays selected";
    // Four scrolls are left, and level 6 asks for 7.
    EXPECT_EQ(Text(details(), Popup::ScrollText), "04/07");
    EXPECT_EQ(Text(details(), Popup::ValueText).substr(0, 2), "6\n");

    // Short of scrolls: nothing changes and nothing is sent.
    const std::size_t after = net.sent.size();
    // Called directly, past the button, so it is the method's own check of 4 scrolls against 7
    // that must refuse.
    details().UnitLevelUp();
    Settle();
    EXPECT_EQ(unit->level, 6);
    EXPECT_EQ(net.sent.size(), after);
}

// Halves round to the even neighbour: 12.5 gives 12 while 13.5 gives 14. Plain rounding up would
// turn the first into 13.
TEST_F(CharacterInfoPopupTest, TheDescriptionsInsertTheRoundedDamageAndTheSpecialSkillNumber) {
    OpenLobbyRecorded();
    const struct Normal {
        float damage;
        const char* inserted;
    } normals[] = {{12.5f, "12"}, {13.5f, "14"}, {12.4f, "12"}, {99.6f, "100"}};
    const auto unit = OwnUnit(0, 0, 0);
    for (const Normal& n : normals) {
        // Must come before Open, which is when the description is composed from the table.
        SetNormalDamage(0, n.damage);
        details().Open(unit, false);
        EXPECT_EQ(Text(details(), Popup::FirstDescription + 1),
                  Popup::Insert(Word(WORDNAME::NormalExplain, "Normal_A_0"), n.inserted))
            << n.damage;
        // The equality above would also hold if the word had no "%%", as Insert then returns it
        // unchanged. Finding the number proves that it really reached the text.
        EXPECT_NE(Text(details(), Popup::FirstDescription + 1).find(n.inserted), std::string::npos) << n.damage;
    }
    // A word without "%%" stands as it is; every "%%" of a word takes the number.
    EXPECT_EQ(Text(details(), Popup::FirstDescription), Word(WORDNAME::NormalExplain, "Normal_B_0"));
    EXPECT_EQ(Popup::Insert("no mark here", "7"), "no mark here");
    EXPECT_EQ(Popup::Insert("%% and %%", "15"), "15 and 15");

    const struct Hero {
        int hero;
        const char* number;
    } heroes[] = {{1, "5"}, {5, "15"}, {9, "3"}, {0, ""}, {6, ""}};
    for (const Hero& h : heroes) {
        const auto hero = OwnHero(h.hero, 3, 2);
        EXPECT_EQ(Popup::HeroSkilleExplain(*hero), h.number) << h.hero;
        details().Open(hero, false);
        EXPECT_EQ(Text(details(), 17),
                  Popup::Insert(Word(WORDNAME::HeroExplain, "Hero_SE_" + std::to_string(h.hero)), h.number));
        for (int cleared : {13, 16})
            EXPECT_TRUE(Text(details(), cleared).empty()) << h.hero << " " << cleared;
    }
}

TEST_F(CharacterInfoPopupTest, AHeroShowsItsTextsAndItsStoryGroupMarkANormalUnitNone) {
    const auto hero = OwnHero(5, 4, 1);
    const auto unit = OwnUnit(5, 2, 0);
    OpenLobbyRecorded();
    details().Open(hero, false);
    engine::Image& mark = *details().images[Popup::StoryMarkImage];
    EXPECT_EQ(mark.sprite, details().pics[20]) << "heroes 3 to 5 share mark 20";
    EXPECT_EQ(mark.color, engine::Color::white);
    EXPECT_EQ(Text(details(), Popup::NameText), Word(WORDNAME::HeroName, "Hero_5"));
    for (const auto& [text, key] :
         {std::pair(14, "Hero_AE_5"), std::pair(18, "Hero_Plus_5"), std::pair(19, "Hero_Minus_5"),
          std::pair(20, "Hero_B_5"), std::pair(21, "Hero_N_5")})
        EXPECT_EQ(Text(details(), text), Word(WORDNAME::HeroExplain, key)) << key;
    // The prefix is the level digit, a line break, the job and another line break, hence three
    // characters more than the job's length.
    const std::string job = Word(WORDNAME::NormalUnitName, "Normal_5");
    EXPECT_EQ(Text(details(), Popup::ValueText).substr(0, 3 + job.size()), "4\n" + job + "\n")
        << "the job line is the normal unit's word of the hero's index";
    for (const auto& layer : {details().panLayer, details().advLayer, details().ultimateSkillLayer})
        EXPECT_TRUE(layer->activeSelf());

    // Switches the unit in the open popup without closing it, so whatever the hero's texts and
    // mark left behind has to be cleared here.
    details().SetUnitInfo(unit, false);
    EXPECT_EQ(mark.sprite, nullptr);
    EXPECT_EQ(mark.color.a, 0.0f);
    for (int text = 15; text <= 21; ++text)
        EXPECT_TRUE(Text(details(), text).empty()) << text;
}

// Hero 4 is on the bonus list and hero 6 is not; normal unit 4 shares the index to show that the
// type counts too. The mark is expected in the weekly stage as well as the season, and not in the
// campaign.
TEST_F(CharacterInfoPopupTest, InTheSeasonDungeonABonusHeroShowsTheBonusMarkANormalUnitOfItsIndexDoesNot) {
    OwnHero(4, 2, 0);
    OwnHero(6, 2, 0);
    OwnUnit(4);
    GlobalData::Instance().bonusUnits[0].unitIndex = 4;
    GlobalData::Instance().bonusUnits[1].unitIndex = 8;
    GlobalData::Instance().bonusUnits[2].unitIndex = 9;
    OpenLobbyRecorded();
    const struct Case {
        StageType stage;
        UnitType type;
        int index;
        bool mark;
    } cases[] = {
        {StageType::Season, UnitType::Hero, 4, true},         {StageType::Season, UnitType::Normal, 4, false},
        {StageType::Weekly, UnitType::Hero, 4, true},         {StageType::Season, UnitType::Hero, 6, false},
        {StageType::CampaignStage, UnitType::Hero, 4, false},
    };
    for (const Case& c : cases) {
        GameStatic::stageType = c.stage;
        // The party choice puts heroes and normal units into one strip, so a single opening serves
        // the cases of both types.
        details().Open(data().heroList[4], true);
        for (const CharacterSlot* slot : Slots<CharacterSlot>(details()))
            if (slot->unit->unitType == c.type && slot->unit->index == c.index) {
                EXPECT_EQ(Shown(*slot, UnitFace::BonusMark), c.mark)
                    << static_cast<int>(c.stage) << " " << static_cast<int>(c.type) << " " << c.index;
            }
    }
    // The stage type is static and would otherwise carry over into the tests that follow.
    GameStatic::stageType = StageType::CampaignStage;
}

TEST_F(CharacterInfoPopupTest, TheVoiceButtonsPlayTheShownHerosVoiceKindsAndANormalUnitIsSilent) {
    OwnHero(3, 2, 0);
    const auto unit = OwnUnit(3);
    GiveVoices(3, 2);
    GiveVoices(3, 1);
    OpenLobbyRecorded();
    details().Open(data().heroList[3], false);
    details().PlayInGameVoice(2);
    EXPECT_EQ(VoiceStarts(3, 2), 1) << "kr_hero0302 and a variant 0 to 4";
    // The voice buttons belong to the sound page, so its tab is turned on before the finger clicks
    // one.
    Tab(Popup::SoundTab).SetIsOn(true);
    world.Step();
    finger.Click("VoiceBtn0");
    world.Step();
    EXPECT_EQ(VoiceStarts(3, 1), 1) << "the first voice button plays kind 1";

    // The unit has the hero's index 3, so a lookup by index alone would find the hero's clips and
    // raise the count to 2.
    details().SetUnitInfo(unit, false);
    details().PlayInGameVoice(2);
    EXPECT_EQ(VoiceStarts(3, 2), 1) << "a normal unit has no voice";
}

} // namespace

} // namespace popups_unit_CharacterInfoPopupTest
