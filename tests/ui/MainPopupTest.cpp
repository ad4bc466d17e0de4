/*
 * Tests the lobby's main screen: the party it shows, the voices and music it plays, its menu
 * badge, its tabs, and where it leads after a battle or from a quest. A test first writes the
 * party, the level or the last battle's result into the global UserData and GameStatic, then loads
 * the lobby, which reads them as it starts, and lets Settle answer its requests. Only then does it
 * tap or call the screen and look at toggles, popups, pictures and sounds. Setting the party or
 * the result after OpenLobby would miss the code that is tested here.
 */
#include "LobbyTest.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/TextFormat.h"
#include "engine/render/Animator.h"
#include "ui/DungeonPopup.h"
#include "ui/EndlessPopup.h"
#include "ui/SeasonPopup.h"
#include "ui/SideStagePopup.h"
#include "ui/SoundSystem.h"
#include "ui/StagePopup.h"

#include <memory>

namespace ui_MainPopupTest {

namespace {

using engine::GameObject;
using Tab = MainPopup::Tab;

class MainPopupTest : public ui::test::LobbyTest {
protected:
    // Puts hero `index` (owned, of a level and tier) at a place of the campaign party.
    static std::shared_ptr<Unit> PartyHero(int index, int place, int level = 1, int tier = 0) {
        // This is the hero object of the player data itself and not a copy, so the changes below
        // reach the lobby, and a test can compare the returned pointer with what the lobby hands
        // on.
        std::shared_ptr<Unit> hero = data().heroList[static_cast<std::size_t>(index)];
        hero->isOwn = true;
        hero->level = level;
        hero->tier = tier;
        (*hero->slotIndexs)[static_cast<std::size_t>(StageType::CampaignStage)] = place;
        return hero;
    }
    // Adds a unit to the player's own list under its index, with a place in the campaign party and
    // in no other. The returned pointer is the one in the list.
    static std::shared_ptr<Item> PartyUnit(int index, int place, int level) {
        CommonStatusInfo::SlotIndexs slots = CommonStatusInfo::NoSlots;
        slots[static_cast<std::size_t>(StageType::CampaignStage)] = place;
        auto unit = std::make_shared<Item>(index, 0, 0, level, 0, slots);
        data().ownItemList[ItemType::Unit][index].push_back(unit);
        return unit;
    }
    // Frame 0 is the group around the large illustration, frames 1 to 3 are the party members.
    // This reads the object's own flag, whatever its parents are.
    static bool Frame(int frame) {
        return main().uiObjs.at(static_cast<std::size_t>(frame))->gameObject()->activeSelf();
    }
    static bool TabOn(Tab tab) { return main().toggles.at(static_cast<std::size_t>(tab))->isOn(); }
    // The toggle says which tab is on, the animator how it looks: "Highlighted" when on, "Normal"
    // when off. The two can drift apart, so tests check both.
    static std::string TabState(Tab tab) {
        const auto* animator = main().toggles.at(static_cast<std::size_t>(tab))->GetComponent<engine::Animator>();
        return animator->GetCurrentAnimatorStateInfo(0).name;
    }
    // Looks the expected word up in the current language, so that no test has to hold a translated
    // text.
    static std::string Word(GlobalData::WORDNAME table, const std::string& key) {
        return GlobalData::Instance().GetWord(table, key);
    }
    // The voices "kr_hero{hero}01{0..4}" as the login would have handed them over.
    static void GiveTapVoices(int hero) {
        // Hero 3 gets the clips "kr_hero03010" to "kr_hero03014": two digits for the hero, a fixed
        // 01, one digit for the variant.
        for (int variant = 0; variant < 5; ++variant)
            SoundSystem::Instance().SetInGameVoice(
                engine::AudioClip::Create(engine::Format("kr_hero{0:D2}01{1}", hero, variant), 1.0f));
    }
    // Which of the five variants plays is left open, so their starts are added up: one tap has to
    // give exactly 1.
    int TapVoiceStarts(int hero) {
        int starts = 0;
        for (int variant = 0; variant < 5; ++variant)
            starts += audio().Starts(engine::Format("kr_hero{0:D2}01{1}", hero, variant));
        return starts;
    }
    static DungeonPopup& dungeons() { return *main().dungeonPopup; }
    // A played stage of that kind that the lobby now starts after.
    void ReturnFrom(StageType stage, GameState result) {
        // Level 30 is above the level gates of the dungeon screens, so a page that stays closed is
        // not closed for want of level.
        data().userInfo.userLevel = 30;
        GameStatic::stageType = stage;
        GameStatic::gameClear = result;
        OpenLobby();
        Settle();
        world.Step(3);
    }
};

TEST_F(MainPopupTest, AnEmptyPartyShowsNoIllustrationNoFrameAndNoVoice) {
    // With clips on hand for hero 0, the silence below can't come from a missing voice.
    GiveTapVoices(0);
    OpenLobby();
    Settle();
    for (int frame = 0; frame <= 3; ++frame)
        EXPECT_FALSE(Frame(frame)) << frame;
    EXPECT_EQ(main().currentMainUnitIndex, -1);
    // Called directly, since the illustration group is off and a tap might never get to the
    // button's code.
    main().ButtonFuntion("HeroIllust", "");
    EXPECT_EQ(TapVoiceStarts(0), 0);
}

TEST_F(MainPopupTest, MembersArePackedFromTheFirstFrameAndTheFirstOneIsIllustrated) {
    // Place 0 stays empty: the hero at place 1 moves up to frame 1 and the unit at place 2 to
    // frame 2, which leaves frame 3 off.
    PartyHero(3, 1, 7, 2);
    PartyUnit(4, 2, 12);
    GiveTapVoices(3);
    OpenLobby();
    Settle();
    EXPECT_TRUE(Frame(0)) << "the illustration group";
    EXPECT_TRUE(Frame(1));
    EXPECT_TRUE(Frame(2));
    EXPECT_FALSE(Frame(3));
    EXPECT_EQ(main().currentMainUnitIndex, 3);
    EXPECT_EQ(main().images[0]->sprite, SpriteZip::Instance().unitHeroIllust[3]);
    // Tier frames start at pics[4], so tier 2 gives pics[6], while the unit beside the hero shows
    // pics[4].
    EXPECT_EQ(main().images[1]->sprite, main().pics[4 + 2]) << "hero 3's tier frame";
    EXPECT_EQ(main().images[2]->sprite, main().pics[4 + 0]);
    EXPECT_EQ(TextOf(main(), 0)->text, "LV 7 " + Word(GlobalData::WORDNAME::HeroName, "Hero_3"));
    EXPECT_EQ(TextOf(main(), 1)->text, "LV 12 " + Word(GlobalData::WORDNAME::NormalUnitName, "Normal_4"));
    finger.Click("HeroIllust");
    world.Step();
    EXPECT_EQ(TapVoiceStarts(3), 1) << "one of the hero's tap voices";
}

TEST_F(MainPopupTest, TheMemberLabelsFollowTheLanguage) {
    LoadShippedWords();
    PartyHero(2, 0, 4);
    OpenLobby();
    Settle();
    for (GlobalData::LanguegeType language : {GlobalData::LanguegeType::kr, GlobalData::LanguegeType::tc}) {
        // No frame runs between the change and the checks, so the labels have to be rewritten
        // within this call. Text 0 is put together from level and name, text 3 is a plain word;
        // both have to follow.
        GlobalData::Instance().ChangeLangue(language);
        EXPECT_EQ(TextOf(main(), 0)->text, "LV 4 " + Word(GlobalData::WORDNAME::HeroName, "Hero_2"));
        EXPECT_EQ(TextOf(main(), 3)->text, Word(GlobalData::WORDNAME::WordUI, "Shop"));
    }
}

TEST_F(MainPopupTest, ANormalUnitInFrontSpeaksWithTheVoiceOfTheHeroOfItsIndex) {
    PartyUnit(5, 0, 3);
    // Only the clips of hero 5 exist and the player doesn't own that hero, so the voice has to be
    // picked by the unit's index alone.
    GiveTapVoices(5);
    OpenLobby();
    Settle();
    EXPECT_EQ(main().images[0]->sprite, SpriteZip::Instance().unitNormalIllust[5]);
    finger.Click("HeroIllust");
    world.Step();
    EXPECT_EQ(TapVoiceStarts(5), 1);
}

TEST_F(MainPopupTest, TheCampaignEntryTakesThePartyInPlaceOrder) {
    // The unit is created first but stands at place 2, behind the hero at place 0, so the order
    // below comes from the places and not from the order of creation. The empty place 1 leaves no
    // gap in the list.
    auto unit = PartyUnit(1, 2, 3);
    auto hero = PartyHero(6, 0);
    OpenLobby();
    Settle();
    main().SetEnterUnits();
    ASSERT_EQ(data().enterUnits.size(), 2u);
    EXPECT_EQ(data().enterUnits[0], hero);
    EXPECT_EQ(data().enterUnits[1], unit);
    EXPECT_TRUE(hero->enterCheck && unit->enterCheck);
}

TEST_F(MainPopupTest, ABadgeFlagOfTheMenuShowsWithinElevenFramesAndOneBelowSevenNever) {
    // The day's login already claimed: no quest waits, so the lobby starts with no badge flag set.
    data().questList[QuestType::Daily][static_cast<std::size_t>(DailyQuestType::DayLogin)].isClear = 2;
    // Level 1 reaches the level pass's first tier: claimed, it raises no badge either.
    data().passList[PassType::Level0].currentRewardCount = 1;
    OpenLobby();
    Settle();
    GameObject* badge = main().noticeObject.at(0).get();
    GameStatic::notifys[3] = true;
    // Thirty frames are more than two scans of at most eleven frames, so a flag that counted would
    // have shown by now.
    world.Step(30);
    EXPECT_FALSE(badge->activeSelf()) << "flag 3 is not the menu's";
    GameStatic::notifys[static_cast<std::size_t>(Notifys::Collection)] = true;
    world.Step(11);
    EXPECT_TRUE(badge->activeSelf());
    GameStatic::notifys.fill(false);
    world.Step(30);
    EXPECT_TRUE(badge->activeSelf()) << "the scan never hides the badge";
}

TEST_F(MainPopupTest, TheLobbyPlaysOneOfTheTwoTownTracks) {
    OpenLobby();
    Settle();
    world.Step(200);
    // The sum accepts either track but not silence, nor both at once.
    EXPECT_EQ(audio().Playing("town1") + audio().Playing("town2"), 1);
}

TEST_F(MainPopupTest, AfterAWeeklyRunTheLobbyOpensOnTheWeeklyPage) {
    // A lost run leads back to its page just as a won one would; what counts here is the kind of
    // stage.
    ReturnFrom(StageType::Weekly, GameState::Fail);
    EXPECT_TRUE(TabOn(Tab::DungeonTab));
    EXPECT_EQ(TabState(Tab::DungeonTab), "Highlighted");
    EXPECT_TRUE(dungeons().popupActive());
    EXPECT_TRUE(dungeons().seasonPopup->popupActive()) << "the weekly dungeon's screen";
    // The result is used up, so the next load of the lobby doesn't open the page again.
    EXPECT_EQ(GameStatic::gameClear, GameState::None);
    EXPECT_FALSE(main().blackImage->activeSelf());
}

TEST_F(MainPopupTest, AfterATutorialResultTheDungeonMenuOpensWithNoPageAndNoTab) {
    ReturnFrom(StageType::Tutorial, GameState::Clear);
    EXPECT_TRUE(dungeons().popupActive());
    EXPECT_FALSE(dungeons().seasonPopup->popupActive());
    EXPECT_FALSE(dungeons().endlessPopup->popupActive());
    // The menu is opened without its tab being switched, so the main tab stays on beneath it.
    EXPECT_FALSE(TabOn(Tab::DungeonTab));
    EXPECT_TRUE(TabOn(Tab::MainTab));
    EXPECT_EQ(GameStatic::gameClear, GameState::None);
}

TEST_F(MainPopupTest, AfterACampaignResultTheLobbyStaysOnTheMainTab) {
    ReturnFrom(StageType::CampaignStage, GameState::Clear);
    EXPECT_TRUE(TabOn(Tab::MainTab));
    EXPECT_EQ(TabState(Tab::MainTab), "Highlighted");
    EXPECT_FALSE(dungeons().popupActive());
    EXPECT_EQ(GameStatic::gameClear, GameState::None);
}

TEST_F(MainPopupTest, AfterAStoryStageTheStoryStageListOpens) {
    // Has to be set before ReturnFrom, as the lobby picks the story list while it starts: 1 leads
    // to the Destiny list.
    GameStatic::fictionType = 1;
    ReturnFrom(StageType::DestinyStage, GameState::Clear);
    EXPECT_TRUE(TabOn(Tab::DungeonTab));
    EXPECT_TRUE(main().sideStagePopup->popupActive());
    EXPECT_EQ(main().sideStagePopup->dungeonType, DungeonType::Destiny);
    // LobbyTest doesn't reset this field as it does the other GameStatic ones, so the value would
    // reach later tests.
    GameStatic::fictionType = 0;
}

TEST_F(MainPopupTest, TabsOpenTheirScreenAndCloseTheOneBefore) {
    OpenLobby();
    Settle();
    MainPopup& lobby = main();
    ASSERT_TRUE(lobby.popupActive());
    // Opens the party screen without a tab, so the shop tab has two screens to close.
    lobby.partyPopup->SetOpenPopUp();
    finger.Click("StoreTogle");
    world.Step();
    EXPECT_TRUE(lobby.shopPopup->popupActive());
    EXPECT_FALSE(lobby.popupActive()) << "the main tab closes";
    EXPECT_FALSE(lobby.partyPopup->popupActive()) << "the party screen closes";
    EXPECT_EQ(TabState(Tab::StoreTab), "Highlighted");
    EXPECT_EQ(TabState(Tab::MainTab), "Normal");
    // A second tap on the same toggle must not switch it off, or no tab would be on.
    finger.Click("StoreTogle");
    world.Step();
    EXPECT_TRUE(TabOn(Tab::StoreTab)) << "a tap on the tab that is on changes nothing";
    finger.Click("HeroTogle");
    // The hero screen opens once its equipment fetch is answered.
    Settle();
    EXPECT_FALSE(lobby.shopPopup->popupActive());
    EXPECT_TRUE(lobby.heroPopup->popupActive());
    finger.Click("MainTogle");
    world.Step();
    EXPECT_TRUE(lobby.popupActive());
    EXPECT_FALSE(lobby.heroPopup->popupActive());
}

TEST_F(MainPopupTest, OpeningTheMainTabClosesThePartyAndTheStageList) {
    OpenLobby();
    Settle();
    MainPopup& lobby = main();
    finger.Click("StageBtn");
    world.Step();
    ASSERT_TRUE(lobby.stagePopup->popupActive()) << "the stage list";
    lobby.partyPopup->SetOpenPopUp();
    lobby.uiObjs[4]->gameObject()->SetActive(true);
    // Called directly, because the main tab is already on and a tap on it would do nothing.
    lobby.SetOpenPopUp();
    EXPECT_FALSE(lobby.partyPopup->popupActive());
    EXPECT_FALSE(lobby.stagePopup->popupActive());
    EXPECT_FALSE(lobby.uiObjs[4]->gameObject()->activeSelf());
}

TEST_F(MainPopupTest, QuestGoToFollowsTheCodeBehindItsLevelGateAndClosesTheQuestWindow) {
    // Codes 3, 4 and 6 have gates at levels 4, 7 and 5; each is tried one level below, where the
    // main tab stays on, and right at the gate. Code 9 leads nowhere, even at level 30.
    const struct Case {
        int code, level;
        Tab tab;
        // Which dungeon screen opens (none: no page).
        const char* page;
    } cases[] = {
        {2, 1, Tab::StoreTab, ""},         {5, 1, Tab::StoreTab, ""},          {7, 1, Tab::HeroTab, ""},
        {8, 1, Tab::InventoryTab, ""},     {3, 3, Tab::MainTab, ""},           {3, 4, Tab::DungeonTab, "season"},
        {4, 6, Tab::MainTab, ""},          {4, 7, Tab::DungeonTab, "endless"}, {6, 4, Tab::MainTab, ""},
        {6, 5, Tab::DungeonTab, "season"}, {9, 30, Tab::MainTab, ""},
    };
    for (const Case& c : cases) {
        data().userInfo.userLevel = c.level;
        // Loads the lobby anew for each case, so that it starts on the main tab again with the new
        // level. Screens of the round before are gone by then, which is why main() is looked up
        // each time.
        OpenLobby();
        Settle();
        main().dailyPopup->SetOpenPopUp();
        main().MovePopup(c.code);
        Settle();
        const std::string what = "code " + std::to_string(c.code) + " at level " + std::to_string(c.level);
        EXPECT_TRUE(TabOn(c.tab)) << what;
        EXPECT_FALSE(main().dailyPopup->popupActive()) << what;
        // An empty page name matches neither comparison, so such a case demands that both screens
        // are closed.
        EXPECT_EQ(dungeons().seasonPopup->popupActive(), std::string(c.page) == "season") << what;
        EXPECT_EQ(dungeons().endlessPopup->popupActive(), std::string(c.page) == "endless") << what;
    }
}

TEST_F(MainPopupTest, TheCurrencyButtonsOpenTheShopOnTheirPage) {
    OpenLobby();
    Settle();
    // The shop's scrolled first panel, as its screen wires it.
    SimpleUI& shop = *main().shopPopup;
    GameObject* page = UiKit::Rect("ShopContent", shop.popuppanel->transform(), {0.0f, 0.0f}, {100.0f, 100.0f});
    // Replaces the shop's whole list, which makes the new object its entry 0, the one that the
    // currency buttons scroll.
    shop.uiObjs = {engine::Ref<engine::RectTransform>(page->rectTransform())};
    const struct Case {
        const char* button;
        float y;
    } cases[] = {{"Jem", 1550.0f}, {"Gold", 2010.0f}};
    for (const Case& c : cases) {
        // The round before ended in the shop, and the shop tab has to be switched on afresh by the
        // currency button.
        finger.Click("MainTogle");
        world.Step();
        finger.Click(c.button);
        world.Step();
        EXPECT_TRUE(TabOn(Tab::StoreTab)) << c.button;
        EXPECT_TRUE(shop.popupActive()) << c.button;
        // The page starts at 0 and keeps 1550 after the first round, so each button has to set its
        // own position.
        EXPECT_FLOAT_EQ(page->rectTransform()->anchoredPosition().y, c.y) << c.button;
    }
}

} // namespace

} // namespace ui_MainPopupTest
