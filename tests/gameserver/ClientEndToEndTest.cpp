// The game's server client against the local game server: the real queue, transport and reply
// conversion, a frame-stepping world and the overlay's pump.
#include "TestServer.h"
#include "network/NetWorkFixture.h"

#include "engine/io/SecureStore.h"

#include <gtest/gtest.h>

namespace gameserver::test::gameserver_ClientEndToEndTest {
namespace {

using T = NetWorkURLType;

// Runs the fixture's client against a game server of its own. The tests queue requests, step
// frames until the queue is idle and then read the player state. Failed requests show up as
// analytics events, so an empty event list stands for a clean exchange.
class ClientEndToEndTest : public NetWorkFixture {
protected:
    // The token starts out empty, so one found later has come from a login.
    ClientEndToEndTest() {
        NetWorkManager::Settings().SetBaseUrl(game.server().BaseUrl());
        Rebind();
        data().token.clear();
    }
    // The overlay and the recorder are attached after Clear, so the manager reports to this
    // fixture whatever Clear leaves behind.
    void Rebind() {
        manager().Clear();
        manager().SetOverlay(overlay);
        manager().SetAnalytics(&analytics);
    }
    void Get(T type, std::vector<RequestValue> values = {}) { Queue(type, std::move(values), {}, HTTPMethods::GET); }

    // As a member it exists before the constructor's body asks for its address, and it is
    // destroyed before the base fixture.
    TestServer game;
};

TEST_F(ClientEndToEndTest, GuestLoginThenTokenLoginFindTheSameAccount) {
    Queue(T::POST_GuestLogin);
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_TRUE(analytics.events.empty()) << analytics.events[0].name;
    const std::optional<std::string> stored = engine::SecureStore::Get("Token");
    ASSERT_TRUE(stored && !stored->empty());
    EXPECT_EQ(data().token, *stored);
    const std::string userID = data().userInfo.userID;
    EXPECT_FALSE(userID.empty());

    // Stands for a restart of the app: with the player state emptied, the userID compared below
    // has to come from the token login. The stored token is a copy, so it outlives the Clear.
    UserData::Instance().Clear();
    Rebind();
    data().token = *stored;
    Queue(T::POST_TokenLogin, {*stored});
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_EQ(data().userInfo.userID, userID);
    EXPECT_FALSE(data().token.empty());
}

TEST_F(ClientEndToEndTest, TheLoginWavesFillThePlayerState) {
    Get(T::Get_SeverStatus);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(manager().severStatus, 0);
    Queue(T::POST_GuestLogin);
    ASSERT_TRUE(StepUntilIdle());
    for (T type : {T::Get_UserInformationInquiry, T::Get_MainStageInfo, T::Get_HeroCharacts, T::Get_NormalCharacts,
                   T::Get_EventData, T::Get_TutorialRead})
        Get(type);
    ASSERT_TRUE(StepUntilIdle());
    // The second wave sends these numbers as arguments, so the first wave must be answered before
    // they are read.
    const int season = data().seasonData[0].seasonNumber;
    const int week = data().seasonData[1].seasonNumber;
    for (T type : {T::Get_Energy, T::Get_Moneys, T::Get_ExpAndTickets, T::Get_ClearTiket_NotUse, T::Get_DungeonTiket})
        Get(type);
    Queue(T::POST_UseEndlessDungeonInfo, {week, 0});
    Queue(T::POST_BattlePass, {season});
    Queue(T::POST_BattlePassInfo, {season});
    Queue(T::POST_EndlessDungeonInfo, {week});
    Queue(T::POST_WeeklyDungeonInfo, {week});
    Queue(T::Post_SeasonDungeonInfo, {season});
    for (T type : {T::Get_IPDungeonInfo, T::Get_DestinyDungeonInfo, T::Get_Equipments})
        Get(type);
    for (int i = 0; i < 9; ++i)
        Get(T::Get_DailyQuest, {i});
    for (int i = 0; i < 14; ++i)
        Get(T::Get_Achievement, {i});
    // 37 requests are waiting here: 14 single ones, 9 quests and 14 achievements.
    ASSERT_TRUE(StepUntil([&] { return manager().currentLoadCountIsZero(); }, 20000));
    for (const auto& event : analytics.events)
        ADD_FAILURE() << event.name << " status " << event.data.statusCode;
    EXPECT_GT(season, 0);
    EXPECT_GT(data().userInfo.userLevel, 0);
    EXPECT_GT(data().goodsinfo.severMaxEnergy, 0);
    EXPECT_EQ(data().dungeonDatas[2].seasonAndweeklyNumber, week);
}

TEST_F(ClientEndToEndTest, APushedChangeComesBackOnTheNextFetch) {
    Queue(T::POST_GuestLogin);
    Get(T::Get_Moneys);
    Get(T::Get_HeroCharacts);
    ASSERT_TRUE(StepUntilIdle());
    // Taken from the server's reply, so the test does not depend on what a new guest starts with.
    const int gold = data().goodsinfo.gold;
    data().AddGold(250, {}, false);
    data().SaveUserData(T::POST_UseMoneys);
    Unit& hero = *data().heroList[4];
    hero.slotIndexs = CommonStatusInfo::NoSlots;
    hero.slotIndexs->at(0) = 2;
    hero.SaveHero();
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_TRUE(analytics.events.empty()) << analytics.events[0].name << " " << analytics.events[0].data.statusCode;

    // Wrong values on the client make sure that the numbers checked below come from the server and
    // are not left over from the push.
    data().goodsinfo.gold = -1;
    hero.slotIndexs->at(0) = -1;
    Get(T::Get_Moneys);
    Get(T::Get_HeroCharacts);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(data().goodsinfo.gold, gold + 250);
    EXPECT_EQ(data().heroList[4]->slotIndexs->at(0), 2);
}

} // namespace
} // namespace gameserver::test::gameserver_ClientEndToEndTest
