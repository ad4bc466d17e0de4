/*
 * Checks the shop's notice badges against the tickets held, and what happens when the shop is
 * opened from the lobby. Ticket counts and badge rows share one order: event, normal, epic,
 * equipment. The badges are redrawn by a direct call, by the lobby's start or by a server reply,
 * and the tests go through all three. Opening the shop is followed through its tab, with the daily
 * quest it completes, and through the gem and gold buttons, which also scroll it to a section.
 */
#include "ShopTest.h"

#include "common/GameDefine.h"

#include <algorithm>

namespace popups_shop_ShopNoticeTest {

namespace {

using Tickets = std::array<int, 4>;

class ShopNoticeTest : public shop::test::ShopTest {
protected:
    // The nine badges: once-draw 0 to 3, ten-draw 4 to 7, the shop's 8.
    static std::array<bool, 9> Badges() {
        std::array<bool, 9> shown{};
        for (int i = 0; i < 9; ++i)
            shown[static_cast<std::size_t>(i)] = Badge(i);
        return shown;
    }
    static int Count(const std::vector<NetWorkURLType>& sent, NetWorkURLType type) {
        return static_cast<int>(std::count(sent.begin(), sent.end(), type));
    }
};

TEST_F(ShopNoticeTest, TheBadgesFollowTheTicketsOfEachKind) {
    struct Case {
        const char* what;
        Tickets tickets;
        std::array<bool, 9> badges;
    };
    // One ticket of kind i lights badge i, ten light badge 4 + i as well, and badge 8 is lit
    // whenever another one is. With 12 event tickets and 1 epic one, badges 0 and 4 come from the
    // event tickets, 2 from the epic one, and then 8. Nine equipment tickets light 3 but not 7.
    const Case cases[] = {
        {"3 event tickets", {3, 0, 0, 0}, {true, false, false, false, false, false, false, false, true}},
        {"no tickets", {0, 0, 0, 0}, {}},
        {"10 normal tickets", {0, 10, 0, 0}, {false, true, false, false, false, true, false, false, true}},
        {"9 equipment tickets", {0, 0, 0, 9}, {false, false, false, true, false, false, false, false, true}},
        {"1 epic and 12 event tickets", {12, 0, 1, 0}, {true, false, true, false, true, false, false, false, true}},
    };
    OpenLobby();
    Settle();
    for (const Case& c : cases) {
        goods().tiket = c.tickets;
        shop().SetNotice();
        EXPECT_EQ(Badges(), c.badges) << c.what;
    }
    // The lobby's start draws them too.
    goods().tiket = {3, 0, 0, 0};
    // The badges still show the last case of the loop, and SetNotice is not called here, so the
    // new row can come only from opening the lobby.
    OpenLobby();
    EXPECT_EQ(Badges(), cases[0].badges);
}

TEST_F(ShopNoticeTest, ATicketSyncReplyInTheLobbyRedrawsTheBadges) {
    OpenLobby();
    Settle();
    ASSERT_EQ(Badges(), (std::array<bool, 9>{}));
    // The reply changes the tickets when the request is answered. Eleven epic tickets then light
    // badges 2, 6 and 8, with no call to SetNotice from the test.
    net.replies[NetWorkURLType::Get_ExpAndTickets] = [] { goods().tiket = {0, 0, 11, 0}; };
    data().SaveUserData(NetWorkURLType::Get_ExpAndTickets);
    Settle();
    EXPECT_EQ(Badges(), (std::array<bool, 9>{false, false, true, false, false, false, true, false, true}));

    // The other ticket request is tried with the opposite change, so badges must also go out after
    // a reply.
    net.replies[NetWorkURLType::POST_UnitExpAndTickets] = [] { goods().tiket = {0, 0, 0, 0}; };
    data().SaveUserData(NetWorkURLType::POST_UnitExpAndTickets);
    Settle();
    EXPECT_EQ(Badges(), (std::array<bool, 9>{}));
}

TEST_F(ShopNoticeTest, TheFirstOpeningOfTheDayMakesTheShopVisitClaimableAndLaterOnesChangeNothing) {
    OpenLobby();
    Settle();
    // Held by reference, so the later checks read the quest's current values without looking it up
    // again.
    const QuestData& visit = data().questList.at(QuestType::Daily).at(static_cast<std::size_t>(DailyQuestType::ShopUse));
    ASSERT_EQ(visit.currentClearValue, 0);
    ASSERT_EQ(GameDefine::DailyQuestClearCondition[static_cast<std::size_t>(DailyQuestType::ShopUse)], 1);
    // Drops the requests left from opening the lobby, so that the next call returns what the
    // shop's opening has queued.
    Queued();

    finger.Click("StoreTogle");
    world.Step();
    EXPECT_TRUE(shop().popupActive());
    EXPECT_EQ(visit.currentClearValue, 1);
    EXPECT_EQ(visit.isClear, 1) << "claimable";
    std::vector<NetWorkURLType> sent;
    for (const NetWorkServeDatas& request : Queued())
        sent.push_back(request.netWorkURLType);
    EXPECT_GE(Count(sent, NetWorkURLType::POST_DailyQuest), 1);

    // Going back to the main tab closes the shop, which makes the next press a second opening on
    // the same day.
    finger.Click("MainTogle");
    world.Step();
    EXPECT_FALSE(shop().popupActive());
    finger.Click("StoreTogle");
    world.Step();
    EXPECT_TRUE(shop().popupActive());
    EXPECT_EQ(visit.currentClearValue, 1);
    EXPECT_EQ(visit.isClear, 1);
    // Other requests may be queued by the second opening; just the quest push is ruled out.
    for (const NetWorkServeDatas& request : Queued())
        EXPECT_NE(request.netWorkURLType, NetWorkURLType::POST_DailyQuest);
}

TEST_F(ShopNoticeTest, TheLobbysGemAndGoldButtonsOpenTheShopAtTheGemPacksAndTheGoldExchange) {
    OpenLobby();
    Settle();
    struct Case {
        const char* button;
        const char* section;
    };
    for (const Case& c : {Case{"Jem", "GemPacks"}, Case{"Gold", "GoldExchange"}}) {
        finger.Click(c.button);
        world.Step(30);
        EXPECT_TRUE(shop().popupActive()) << c.button;
        const engine::RectTransform& view = *engine::GameObject::Find("ShopScroll")->rectTransform();
        const engine::RectTransform& section = *engine::GameObject::Find(c.section)->rectTransform();
        engine::Vector3 viewCorners[4];
        engine::Vector3 sectionCorners[4];
        view.GetWorldCorners(viewCorners);
        section.GetWorldCorners(sectionCorners);
        // Corner 1 is the top left one, since the corners run clockwise from the bottom left. The
        // tolerance is one world unit.
        EXPECT_NEAR(sectionCorners[1].y, viewCorners[1].y, 1.0f) << c.button << ": the section's top at the view's top";
    }
}

} // namespace

} // namespace popups_shop_ShopNoticeTest
