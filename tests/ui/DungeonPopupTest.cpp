/*
 * Drives the dungeon menu in the lobby: which dungeons the account level shows, how the menu waits
 * for the entry counts, and how it opens and closes the dungeon screens. Opening the menu sends a
 * request and the menu appears after the reply, so a test either uses OpenMenu, which answers at
 * once, or holds the reply back to look at the wait. Slots of locked dungeons are hidden rather
 * than removed, and the checks tell the two apart.
 */
#include "StageScreenTest.h"

#include "ui/DungeonPopup.h"
#include "ui/DungeonSlot.h"
#include "ui/EndlessPopup.h"
#include "ui/IPStoryPopup.h"

namespace ui_DungeonPopupTest {

namespace {

class DungeonPopupTest : public ui::test::StageScreenTest {
protected:
    DungeonPopup& menu() { return *screens.dungeonPopup; }
    // The dungeons of the shown slots, in list order.
    std::vector<DungeonType> ShownDungeons() {
        // Hidden slots stay in scrollslots, so the active flag decides what counts as shown.
        std::vector<DungeonType> shown;
        for (const auto& slot : menu().scrollslots)
            if (slot->activeSelf()) shown.push_back(slot->GetComponent<DungeonSlot>()->dungeonType);
        return shown;
    }
    // Opens the menu and answers the entry-count request.
    void OpenMenu() {
        menu().SetOpenPopUp();
        net.ReplyAll();
        world.Step();
    }
};

TEST_F(DungeonPopupTest, TheAccountLevelUnlocksTheDungeonsShownFirstInTheirOrder) {
    using D = DungeonType;
    // Levels rise on one and the same menu, so each opening has to bring the list up to date. The
    // order is not that of unlocking: IP comes first at level 3, yet at level 4 Season stands
    // before it.
    const struct Case {
        int level;
        std::vector<DungeonType> shown;
    } cases[] = {{2, {}},
                 {3, {D::IP}},
                 {4, {D::Season, D::IP}},
                 {7, {D::Season, D::Week, D::Endless, D::IP}},
                 {10, {D::Season, D::Week, D::Endless, D::Destiny, D::IP}}};
    OpenLobby();
    for (const Case& c : cases) {
        data().userInfo.userLevel = c.level;
        OpenMenu();
        EXPECT_EQ(ShownDungeons(), c.shown) << "level " << c.level;
        EXPECT_EQ(menu().scrollslots.size(), 5u) << "hidden slots stay in the list";
    }
}

TEST_F(DungeonPopupTest, OpeningAsksForTheEntryCountsAndShowsTheMenuOnceWhenTheyAreIn) {
    data().userInfo.userLevel = 10;
    OpenLobby();
    data().goodsinfo.dungeonEntryScroll[0].useCount = 2;
    // The reply itself changes the count of the second dungeon. The \"Entries x1\" expected for
    // Week below therefore shows that the menu reads the counts after the reply.
    net.replies[NetWorkURLType::Get_DungeonTiket] = [this] { goods().dungeonEntryScroll[1].useCount = 1; };
    menu().SetOpenPopUp();
    menu().SetOpenPopUp();
    // Three steps pass with the request unanswered, and the menu has to stay closed through them.
    world.Step(3);
    EXPECT_FALSE(menu().popupActive()) << "the menu waits for the reply";
    EXPECT_EQ(Answered(), std::vector<NetWorkURLType>{NetWorkURLType::Get_DungeonTiket}) << "asked once";
    world.Step();
    EXPECT_TRUE(menu().popupActive());
    // Two entries less the used ones: Season has used 2 and shows 0, Week has used 1 and shows x1,
    // Endless and Destiny have used none and show x2. A null time means that the time line is
    // hidden.
    const struct Case {
        DungeonType type;
        const char* entries;
        const char* time;
    } cases[] = {{DungeonType::Season, "Entries 0", "Time left 90"},
                 {DungeonType::Week, "Entries x1", "Time left 7"},
                 {DungeonType::Endless, "Entries x2", "Time left 7"},
                 {DungeonType::Destiny, "Entries x2", nullptr}};
    for (const Case& c : cases) {
        const DungeonSlot& slot = *menu().GetDungeon(c.type);
        EXPECT_EQ(TextOf(slot, 5)->text, c.entries) << static_cast<int>(c.type);
        EXPECT_EQ(TextOf(slot, 1)->gameObject()->activeSelf(), c.time != nullptr);
        if (c.time) {
            EXPECT_EQ(TextOf(slot, 1)->text, c.time);
        }
    }
    EXPECT_EQ(TextOf(*menu().GetDungeon(DungeonType::Endless), 0)->text, "Endless mode");
    EXPECT_FALSE(menu().refreshRoutine.IsRunning());
    menu().SetOpenPopUp();
    // The list of requests still holds the first opening's, so the second opening makes it two.
    EXPECT_EQ(Answered().size(), 2u) << "a later opening asks again";
}

TEST_F(DungeonPopupTest, GetDungeonFindsHiddenSlotsAndGivesTheFifthForNone) {
    data().userInfo.userLevel = 4;
    OpenLobby();
    OpenMenu();
    DungeonSlot* destiny = menu().GetDungeon(DungeonType::Destiny);
    ASSERT_NE(destiny, nullptr);
    EXPECT_EQ(destiny->dungeonType, DungeonType::Destiny);
    EXPECT_FALSE(destiny->gameObject()->activeSelf());
    // No slot carries the type None, so the search falls back to the slot at index 4. A caller
    // cannot take a returned slot as proof of a match.
    EXPECT_EQ(menu().GetDungeon(DungeonType::None), SlotAt<DungeonSlot>(menu(), 4));
}

TEST_F(DungeonPopupTest, ASlotPressOpensItsDungeonAndClosingTheMenuClosesEveryDungeonScreen) {
    data().userInfo.userLevel = 10;
    OpenLobby();
    OpenMenu();
    menu().GetDungeon(DungeonType::IP)->ButtonFuntion("DungeonBtn", "");
    EXPECT_TRUE(screens.iPStoryPopup->popupActive());
    // Opening a dungeon from its slot must leave all five in the menu, neither lost nor doubled.
    EXPECT_EQ(ShownDungeons().size(), 5u) << "the list was rebuilt";
    menu().OpenDungeon(DungeonType::Endless);
    EXPECT_TRUE(screens.endlessPopup->popupActive());
    // Both dungeon screens are open at this point, so closing the menu has to reach each of them.
    menu().SetClosePopUp(0);
    EXPECT_FALSE(menu().popupActive());
    EXPECT_FALSE(screens.iPStoryPopup->popupActive());
    EXPECT_FALSE(screens.endlessPopup->popupActive());
}

} // namespace

} // namespace ui_DungeonPopupTest
