/*
 * Checks which network request SaveUserData queues for each NetWorkURLType, and when that request
 * is built and sent. The fixture constructor fills the player state with known values, a test
 * calls SaveUserData, and Sent() returns the requests once they have gone out to the fake network.
 * Until then a queued request is counted by NetWorkManager but is absent from net.sent. Replies
 * arrive when a test calls net.ReplyAll, which is what sets off the shop badge refresh.
 */
#include "PlayerStateFixture.h"

#include "engine/io/Application.h"

#include <algorithm>

namespace common_SaveUserDataTest {

namespace {

using Values = std::vector<RequestValue>;

class SaveUserDataTest : public PlayerStateFixture {
protected:
    // The numbers within each request differ from one another, so a value sent in the wrong
    // position changes the compared list.
    SaveUserDataTest() {
        engine::Application::SetVersion("1.4.2");
        UserData& d = data();
        d.token = "token-abc";
        d.goodsinfo.nowEnergy = 17;
        d.goodsinfo.gold = 1200;
        d.goodsinfo.vel = 35;
        d.goodsinfo.experienceScroll = {7, 8};
        d.goodsinfo.tiket = {1, 2, 3, 4};
        d.seasonData[0].seasonNumber = 9;
        d.passList[PassType::Battle0] = PassInfo{50, 1};
        d.passList[PassType::Battle1] = PassInfo{60, 2};
        d.passList[PassType::Battle2] = PassInfo{70, 3};
    }
};

struct Case {
    NetWorkURLType type;
    HTTPMethods method;
    Values values;
    bool hasCallback;
};

TEST_F(SaveUserDataTest, EveryEndpointSendsItsMethodAndPositionalValues) {
    // Values are compared by position. For POST_UseBattlePassInfo the list {9, 60, 70, 2, 3, 50,
    // 1} is the season number, the first fields of Battle1 and Battle2, their second fields, and
    // then both fields of Battle0.
    const std::vector<Case> cases{
        {NetWorkURLType::Get_SeverCurrentTime, HTTPMethods::GET, {}, false},
        {NetWorkURLType::Get_SeverStatus, HTTPMethods::GET, {}, false},
        {NetWorkURLType::Get_GameVersion, HTTPMethods::GET, {std::string("1.4.2")}, false},
        {NetWorkURLType::POST_TokenLogin, HTTPMethods::POST, {std::string("token-abc")}, false},
        {NetWorkURLType::POST_GuestLogin, HTTPMethods::POST, {}, false},
        {NetWorkURLType::POST_AccountDeletion, HTTPMethods::POST, {true}, false},
        {NetWorkURLType::Get_UserInformationInquiry, HTTPMethods::GET, {}, false},
        {NetWorkURLType::Get_Energy, HTTPMethods::GET, {}, false},
        {NetWorkURLType::POST_UseEnergy, HTTPMethods::POST, {17}, false},
        {NetWorkURLType::Get_Moneys, HTTPMethods::GET, {}, false},
        {NetWorkURLType::POST_UseMoneys, HTTPMethods::POST, {1200, 35}, false},
        {NetWorkURLType::Get_ExpAndTickets, HTTPMethods::GET, {}, true},
        {NetWorkURLType::POST_UnitExpAndTickets, HTTPMethods::POST, {7, 8, 1, 2, 3, 4}, true},
        {NetWorkURLType::Get_ClearTiket_NotUse, HTTPMethods::GET, {}, false},
        {NetWorkURLType::Get_DungeonTiket, HTTPMethods::GET, {}, false},
        {NetWorkURLType::Get_EventData, HTTPMethods::GET, {}, false},
        {NetWorkURLType::POST_UseBattlePassInfo, HTTPMethods::POST, {9, 60, 70, 2, 3, 50, 1}, false},
        {NetWorkURLType::Get_MainStageInfo, HTTPMethods::GET, {}, false},
        {NetWorkURLType::POST_ClearMainStageInfo, HTTPMethods::POST, {true}, false},
        {NetWorkURLType::Get_IPDungeonInfo, HTTPMethods::GET, {}, false},
        {NetWorkURLType::Get_DestinyDungeonInfo, HTTPMethods::GET, {}, false},
        {NetWorkURLType::Get_HeroCharacts, HTTPMethods::GET, {}, false},
        {NetWorkURLType::Get_NormalCharacts, HTTPMethods::GET, {}, false},
        {NetWorkURLType::Get_Equipments, HTTPMethods::GET, {}, false},
    };
    // The loop includes End and types that have no row. Such a type must send nothing, so an
    // endpoint that starts sending fails here until it gets a row.
    for (int value = 0; value <= static_cast<int>(NetWorkURLType::End); ++value) {
        const auto type = static_cast<NetWorkURLType>(value);
        SCOPED_TRACE(std::string(NetWorkURLTypeName(type)));
        net.sent.clear();
        data().SaveUserData(type);
        const auto row = std::find_if(cases.begin(), cases.end(), [&](const Case& c) { return c.type == type; });
        const auto sent = Sent();
        if (row == cases.end()) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        // A fatal check, because sent[0] is read next. It ends the whole test, and the trace names
        // the endpoint it stopped at.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].netWorkURLType, type);
        EXPECT_EQ(sent[0].hTTPMethodsType, row->method);
        EXPECT_EQ(sent[0].requestValue, row->values);
        EXPECT_EQ(static_cast<bool>(sent[0].finishCallBack), row->hasCallback);
        EXPECT_EQ(sent[0].attempt, 0);
    }
}

TEST_F(SaveUserDataTest, ValuesAreReadWhenTheRequestIsBuilt) {
    data().AddGold(100, engine::Vector3(), false);
    // AddGold has raised 1200 to 1300 by now, and the request takes that value here. Setting gold
    // to 0 before it is sent must not change it.
    data().SaveUserData(NetWorkURLType::POST_UseMoneys);
    data().goodsinfo.gold = 0;
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].requestValue, (Values{1300, 35}));
}

TEST_F(SaveUserDataTest, ShopBadgesRefreshAfterTheTicketReplyOnlyInTheLobby) {
    struct CountingView : PlayerStateView {
        int* refreshes;
        // The count lives outside the view because SetView takes over ownership of the view
        // object.
        explicit CountingView(int* count) : refreshes(count) {}
        void RefreshShopNotice() override { ++*refreshes; }
    };
    int refreshes = 0;
    UserData::SetView(std::make_unique<CountingView>(&refreshes));
    data().SaveUserData(NetWorkURLType::POST_UnitExpAndTickets);
    EXPECT_EQ(refreshes, 0) << "nothing before the reply";
    net.ReplyAll();
    EXPECT_EQ(refreshes, 0) << "outside the lobby";
    // The scene name is what separates the two halves: the first reply came in under another scene
    // and left the count at 0.
    GameStatic::currentSceneName = "MainScene";
    data().SaveUserData(NetWorkURLType::Get_ExpAndTickets);
    net.ReplyAll();
    EXPECT_EQ(refreshes, 1);
}

TEST_F(SaveUserDataTest, RequestsLeaveInCallOrderOneAtATime) {
    data().SaveUserData(NetWorkURLType::Get_Energy);
    data().SaveUserData(NetWorkURLType::Get_Moneys);
    EXPECT_FALSE(NetWorkManager::Instance().currentLoadCountIsZero());
    EXPECT_TRUE(net.sent.empty()) << "queuing sends nothing";
    // Sent() lets both queued requests out, so the checks on net.Endpoints and the zero load count
    // have to come after it.
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_EQ(net.Endpoints(), (std::vector<NetWorkURLType>{NetWorkURLType::Get_Energy, NetWorkURLType::Get_Moneys}));
    EXPECT_TRUE(NetWorkManager::Instance().currentLoadCountIsZero());
}

} // namespace

} // namespace common_SaveUserDataTest
