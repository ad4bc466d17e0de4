#include "LobbyTest.h"

#include "engine/core/Transform.h"
#include "ui/DungeonPopup.h"
#include "ui/StagePopup.h"

#include <string>

namespace ui_MainSceneTest {

namespace {

using engine::GameObject;

class MainSceneTest : public ui::test::LobbyTest {
protected:
    MainSceneTest() {
        // Pending, the tutorial battle keeps the tutorial frame shown; it never starts in the lobby.
        UserData::Instance().tutorialIsClear[0] = false;
        OpenLobby();
        Settle();
    }
    static SimpleUI& Screen(const char* name) { return Named<SimpleUI>(name); }
    // The first object of that name under `root`, at any depth.
    static const engine::Transform* FindUnder(const engine::Transform& root, const std::string& name) {
        for (int i = 0; i < root.childCount(); ++i) {
            const engine::Transform* child = root.GetChild(i);
            if (child->gameObject()->name == name) return child;
            if (const engine::Transform* found = FindUnder(*child, name)) return found;
        }
        return nullptr;
    }
};

// Every lobby screen that another part of the game provides has its place under the name the game
// finds it by, in the layer that decides what it covers; the lobby's own screens hold it.
TEST_F(MainSceneTest, EveryLobbyScreenHasItsNamedPlaceInItsLayer) {
    const struct Case {
        const char* name;
        const char* layer;
    } cases[] = {
        {"ShopPopup", "TabLayer"},
        {"HeroPopup", "TabLayer"},
        {"InventoryPopup", "TabLayer"},
        {"PartyPopup", "TabLayer"},
        {"HeroWearPopup", "PopupLayer"},
        {"CharacterInfoPopup", "PopupLayer"},
        {"MergePopup", "PopupLayer"},
        {"CollectionManager", "PopupLayer"},
        {"PackagePopup", "PopupLayer"},
        {"LevelPassPopup", "PopupLayer"},
        {"ChapterPassPopup", "PopupLayer"},
        {"EventPassManager", "PopupLayer"},
        {"Event2PassManager", "PopupLayer"},
        {"BattlePassPopupMgr", "PopupLayer"},
        {"DailyPopup", "PopupLayer"},
        {"LetterPopup", "PopupLayer"},
        {"OfflinePopupMgr", "PopupLayer"},
        {"MembershipPopup", "PopupLayer"},
        {"FirstRewardPopup", "PopupLayer"},
        {"SeasonPartyPopup", "PopupLayer"},
        {"RewardPopup", "DialogLayer"},
        {"TutorialUI", "TutorialLayer"},
    };
    for (const Case& c : cases) {
        const GameObject* place = GameObject::Find(c.name);
        ASSERT_NE(place, nullptr) << c.name;
        ASSERT_NE(place->transform()->parent(), nullptr) << c.name;
        EXPECT_EQ(place->transform()->parent()->gameObject()->name, c.layer) << c.name;
    }

    const auto named = [](const auto& ref) { return ref ? ref->gameObject()->name : std::string("none"); };
    MainPopup& lobby = main();
    EXPECT_EQ(named(lobby.shopPopup), "ShopPopup");
    EXPECT_EQ(named(lobby.heroPopup), "HeroPopup");
    EXPECT_EQ(named(lobby.inventoryPopup), "InventoryPopup");
    EXPECT_EQ(named(lobby.partyPopup), "PartyPopup");
    EXPECT_EQ(named(lobby.dailyPopup), "DailyPopup");
    EXPECT_EQ(named(lobby.dungeonPopup), "DungeonPopup");
    EXPECT_EQ(named(lobby.stagePopup), "StagePopup");
    UserManager& bar = topBar();
    EXPECT_EQ(named(bar.mainPopup), "MainPopup");
    EXPECT_EQ(named(bar.levelPassPopup), "LevelPassPopup");
    EXPECT_EQ(named(bar.chapterPassPopup), "ChapterPassPopup");
    EXPECT_EQ(named(bar.eventPassManager), "EventPassManager");
    EXPECT_EQ(named(bar.event2PassManager), "Event2PassManager");
    EXPECT_EQ(named(bar.collectionManager), "CollectionManager");
    ASSERT_TRUE(bar.packagePopup);
    EXPECT_EQ(dynamic_cast<SimpleUI*>(bar.packagePopup.get())->gameObject()->name, "PackagePopup");
}

// Each lobby button opens its screen (once the server answered, for the screens that fetch first),
// drawn over the lobby so that a click reaches the screen's own back button, which closes it; the
// stand-ins keep the lobby clickable until the screens exist. (The party screen and the collection
// are tested with their own screens.)
TEST_F(MainSceneTest, EachLobbyButtonOpensItsScreenAndItsBackButtonClosesIt) {
    const struct Case {
        const char* button;
        const char* screen;
        // The button lies in the side menu.
        bool inSideMenu;
        // The screen's back button: the stand-ins' "DoneBtn" or the screen's own.
        const char* back = "DoneBtn";
    } cases[] = {
        {"BattlePassBtn", "BattlePassPopupMgr", false, "BackBtn"},
        {"PackageBtn", "PackagePopup", false, "BackBtn"},
        {"OfflineBtn", "OfflinePopupMgr", true, "CloseBtn"},
        {"DayQuestBtn", "DailyPopup", true},
        {"LetterBtn", "LetterPopup", true},
        {"BattlePassBtn2", "BattlePassPopupMgr", true, "BackBtn"},
    };
    for (const Case& c : cases) {
        if (c.inSideMenu) {
            finger.Click("AllMenuOpenBtn");
            world.Step();
            ASSERT_TRUE(topBar().IsOpenMenu()) << c.button;
        }
        SimpleUI& screen = Screen(c.screen);
        finger.Click(c.button);
        world.Step();
        Settle();
        ASSERT_TRUE(screen.popupActive()) << c.button;
        const engine::Transform* back = FindUnder(*screen.popuppanel->transform(), c.back);
        ASSERT_NE(back, nullptr) << c.screen;
        finger.Click(engine::test::UiDriver::ScreenPoint(*back->gameObject()));
        world.Step();
        EXPECT_FALSE(screen.popupActive()) << c.screen;
        if (c.inSideMenu) {
            topBar().AllMenu(1);
            world.Step(70);
            EXPECT_FALSE(topBar().IsOpenMenu()) << c.button;
        }
    }
}

// The growth pass drop-down and the event product drop-down lead to the pass screens (the level
// and chapter passes once the server has answered).
TEST_F(MainSceneTest, TheDropDownsOfTheTopBarOpenThePassScreens) {
    const struct Case {
        const char* dropDown;
        const char* button;
        const char* screen;
    } cases[] = {
        {"GrowthRewardOpenCloseBtn", "GrowthRewardBtn1", "LevelPassPopup"},
        {"GrowthRewardOpenCloseBtn", "GrowthRewardBtn2", "ChapterPassPopup"},
        {"EventProductBtn", "EventBtn1", "EventPassManager"},
        {"EventProductBtn", "EventBtn2", "Event2PassManager"},
    };
    for (const Case& c : cases) {
        finger.Click(c.dropDown);
        world.Step();
        finger.Click(c.button);
        world.Step();
        net.ReplyAll();
        world.Step();
        SimpleUI& screen = Screen(c.screen);
        EXPECT_TRUE(screen.popupActive()) << c.button;
        screen.SetClosePopUp(0);
        finger.Click(c.dropDown);
        world.Step();
    }
}

} // namespace

} // namespace ui_MainSceneTest
