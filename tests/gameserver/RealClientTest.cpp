// The game's own server client against the game server: the login waves of a new guest and a
// returning player, and each endpoint family's reply written into the player state.
#include "ClientSession.h"
#include "TestServer.h"

#include "engine/core/Clock.h"
#include "gameserver/StartingBalances.h"

#include <gtest/gtest.h>

namespace gameserver::test::gameserver_RealClientTest {
namespace {

using T = NetWorkURLType;

// The client lives in the server's time, so the dates the server sends are its today too.
class RealClientTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the server's clock already exists. The zero
    // offset makes the client's local time equal to the server's in whatever time zone the test
    // runs.
    RealClientTest() {
        engine::Clock::SetSource(server.clockSource());
        engine::Clock::SetLocalOffset(engine::TimeSpan(0));
    }
    // The clock settings are global and would reach into later tests. This body runs before the
    // members are destroyed, so the global clock lets go of the server's source while that still
    // exists.
    ~RealClientTest() override {
        engine::Clock::ResetSource();
        engine::Clock::ResetLocalOffset();
    }

    UserData& data() { return UserData::Instance(); }
    // Sends one request through the client and waits for its reply to be applied.
    void Send(T type, std::vector<RequestValue> values = {}) {
        // Requests are only queued here, so without the wait a test would read the player state
        // before the reply was written into it. A failed wait leaves this helper but not the test.
        client.Queue(type, std::move(values));
        ASSERT_TRUE(client.WaitIdle()) << NetWorkURLTypeName(type);
    }
    // Looks at what the player would see and at the analytics events. A request that got through
    // only after a retry counts as a failure too.
    void ExpectNoFailure() {
        EXPECT_EQ(client.overlay->errorMessages, 0);
        for (const std::string& name : client.analytics.Names())
            EXPECT_EQ(name.find("_Fail"), std::string::npos) << name;
        for (const std::string& name : client.analytics.Names())
            EXPECT_EQ(name.find("_Retry"), std::string::npos) << name;
    }

    // The server must be declared before the client, which needs its URL at construction.
    // Destruction runs the other way round, so the client is gone before its server.
    TestServer server;
    ClientSession client{server.server().BaseUrl()};
};

// Compares the player state after a guest login with the server's starting balances and the test
// clock's first moment, 2025-03-10 09:00.
TEST_F(RealClientTest, ANewGuestsLoginWavesFillThePlayerState) {
    ASSERT_TRUE(client.GuestLogin());
    ExpectNoFailure();
    const StartingBalances& start = NewAccount;
    EXPECT_EQ(data().token.size(), 64u);
    EXPECT_EQ(data().userInfo.loginType, "guest");
    EXPECT_EQ(data().userInfo.userLevel, start.userLevel);
    EXPECT_EQ(data().goodsinfo.gold, start.gold);
    EXPECT_EQ(data().goodsinfo.vel, start.vel);
    EXPECT_EQ(data().goodsinfo.nowEnergy, GameDefine::MaxEnergy(start.userLevel));
    EXPECT_EQ(data().goodsinfo.usageTime, "2025-03-10 09:00:00");
    EXPECT_EQ(data().goodsinfo.tiket, (std::array<int, 4>{0, 10, 10, 0}));
    EXPECT_EQ(data().userInfo.campaignStage, 0);
    EXPECT_EQ(data().seasonData[1].seasonNumber, 63) << "the week of 2025-03-10";
    EXPECT_EQ(data().seasonData[0].seasonNumber, 16);
    for (int unit = 0; unit < 15; ++unit)
        EXPECT_EQ(data().ownItemList[ItemType::Unit][unit].size(), unit <= 2 ? 1u : 0u) << "the list of wave 1";
    ASSERT_EQ(data().heroList.size(), 12u);
    EXPECT_FALSE(data().heroList[0]->isOwn);
    for (const TiketData& ticket : data().goodsinfo.dungeonEntryScroll)
        EXPECT_EQ(ticket.useCount, 0);

    // The missing units the login posted are the server's now: the next fetch shows all fifteen.
    Send(T::Get_NormalCharacts);
    for (int unit = 0; unit < 15; ++unit)
        EXPECT_EQ(data().ownItemList[ItemType::Unit][unit].size(), 1u) << unit;
    Send(T::Get_TutorialRead);
    EXPECT_TRUE(data().tutorialIsClear[0]);
    ExpectNoFailure();
}

// Gold is changed and pushed, then server and client both start afresh, so the value can only come
// back from what the server stored.
TEST_F(RealClientTest, AReturningPlayerGetsBackWhatTheAccountHolds) {
    ASSERT_TRUE(client.GuestLogin());
    // Setting the field changes the client alone; SaveUserData sends it to the server.
    data().goodsinfo.gold = 777;
    data().SaveUserData(T::POST_UseMoneys);
    ASSERT_TRUE(client.WaitIdle());
    // Copied before the player state is cleared below, since it is the only thing carried over to
    // the new login.
    const std::string token = data().token;

    server.Restart();
    // The address is read again from the restarted server, as the client still holds the one from
    // before.
    NetWorkManager::Settings().SetBaseUrl(server.server().BaseUrl());
    // Clearing both singletons stands in for a newly started game. Overlay and analytics are then
    // attached again, because ExpectNoFailure draws its verdict from them.
    NetWorkManager::Instance().Clear();
    UserData::Instance().Clear();
    client.manager().SetOverlay(client.overlay);
    client.manager().SetAnalytics(&client.analytics);
    data().token = token;
    Send(T::POST_TokenLogin, {token});
    Send(T::Get_Moneys);
    EXPECT_EQ(data().goodsinfo.gold, 777);
    EXPECT_EQ(data().goodsinfo.vel, NewAccount.vel);
    ExpectNoFailure();
}

// Goes through the endpoint families on a single account, so later steps rely on earlier ones: the
// ranking shows the nickname and score set before it, and the merge uses the pieces added just
// above it.
TEST_F(RealClientTest, EachFamilysReplyLandsInThePlayerState) {
    ASSERT_TRUE(client.GuestLogin());
    const int season = data().seasonData[0].seasonNumber;
    const int week = data().seasonData[1].seasonNumber;

    Send(T::POST_SetNickName, {std::string("Warden")});
    EXPECT_EQ(data().userInfo.nickName, "Warden");
    // The reply splits the experience into a level and a remainder: 100 comes back as level 2 with
    // 28 towards the next.
    Send(T::POST_UserLevelAndExpProcess, {100});
    EXPECT_EQ(data().userInfo.userLevel, 2);
    EXPECT_EQ(data().userInfo.levelExperience, 28);

    data().userInfo.isBattlePass[0] = true;
    // The purchase has to reach the server before the next push, which claims two tiers on paid 1
    // and would be refused without it.
    Send(T::POST_UseBattlePass, {season, true, false});
    Send(T::POST_UseBattlePassInfo, {season, 30, 30, 2, 0, 30, 2});
    EXPECT_TRUE(data().userInfo.isBattlePass[0]);
    EXPECT_EQ(data().passList[PassType::Battle1].currentRewardCount, 2);
    EXPECT_EQ(data().passList[PassType::Battle0].currentPassScore, 30);

    Send(T::POST_UseEndlessDungeonInfo, {week, 4200});
    EXPECT_EQ(data().dungeonDatas[2].score, 4200);
    Send(T::Get_EndleesRank);
    EXPECT_EQ(GlobalData::Instance().userTop3Scores[0].score, 4200);
    EXPECT_EQ(GlobalData::Instance().userTop3Scores[0].nickName, "Warden");
    // This player is the only one with a score, so the second place stays empty, marked by -1.
    EXPECT_EQ(GlobalData::Instance().userTop3Scores[1].score, -1);
    EXPECT_EQ(GlobalData::Instance().user5RangeScroes[0].rank, 1);

    Send(T::POST_UseDungeonTiket, {false, false, true, false, false});
    EXPECT_EQ(data().goodsinfo.dungeonEntryScroll[2].useCount, 1) << "today's entry, by the client's own date test";
    Send(T::POST_UseIPDungeonInfo, {std::string("ip_2"), 1});
    EXPECT_EQ(data().ipDungeon["ip_2"], 1);

    Send(T::POST_DailyQuest, {2, 1, 1});
    EXPECT_EQ(data().questList[QuestType::Daily][2].isClear, 1);
    Send(T::POST_Achievement, {2, 2, 1});
    EXPECT_EQ(data().questList[QuestType::AchieveMent][2].questLevel, 1);

    // Empties the reward list first, so that the size checked after the loop counts these four
    // draws alone.
    GlobalData::Instance().ClearReward();
    for (int kind = 0; kind < 4; ++kind)
        Send(T::Get_DrawItem, {kind});
    ASSERT_EQ(GlobalData::Instance().Rewards().size(), 4u) << "one decided item per draw";

    Send(T::Get_Mail);
    ASSERT_EQ(data().letterInfoList.size(), 1u);
    EXPECT_EQ(data().letterInfoList[0].rewardValue, "0,1,100");
    // Claiming goes by the mail's own id from the list just fetched. The next fetch must come back
    // empty, so a claimed mail is no longer offered.
    Send(T::POST_Mail, {data().letterInfoList[0].mailId});
    Send(T::Get_Mail);
    EXPECT_TRUE(data().letterInfoList.empty());

    // The server's clock moves only when told to, so exactly three hours have passed since the
    // login: a count of 3 and the text 3:00.
    server.clock().Advance(engine::TimeSpan(3, 0, 0));
    Send(T::Get_OfflineReward);
    EXPECT_EQ(GlobalData::Instance().offlineRewardCount, 3);
    EXPECT_EQ(GlobalData::Instance().offTime, "3:00");
    Send(T::Get_OfflineFastRward);
    EXPECT_GE(GlobalData::Instance().quickOffReward[2].rewardCount, 1);
    Send(T::Get_SeasonBonus);
    EXPECT_FLOAT_EQ(GlobalData::Instance().bonusUnits[0].bonusMultiple, 2.0f);

    Send(T::POST_PakageStates, {2, std::vector<bool>{false, false, false, true, false, false}});
    Send(T::Get_PakageStates, {2});
    EXPECT_TRUE(data().userInfo.pakageStates[3]);

    Send(T::Get_Equipments);
    data().AddEquipment(5, 0);
    data().AddEquipment(5, 0);
    data().AddEquipment(5, 0);
    // The pieces must be on the server before the fetch that follows, because the merge names them
    // by their server rows.
    ASSERT_TRUE(client.WaitIdle());
    Send(T::Get_Equipments);
    ASSERT_EQ(data().ownItemList[ItemType::Equipment][5].size(), 3u);
    // The list starts with the equipment's number, 5, followed by the server rows of its three
    // pieces. merge[1] is therefore the first piece, the one that survives and rises to tier 1
    // while the other two disappear.
    std::vector<std::int32_t> merge{5};
    for (const auto& item : data().ownItemList[ItemType::Equipment][5])
        merge.push_back(item->severTableIndex);
    Send(T::POST_UseEquipmentMerge, {1, merge});
    Send(T::Get_EquipmentMaxIndex, {std::string("5")});
    EXPECT_EQ(data().equipmentLastIndexs[5], merge[1]) << "only the kept piece is left";
    Send(T::Get_Equipments);
    ASSERT_EQ(data().ownItemList[ItemType::Equipment][5].size(), 1u);
    EXPECT_EQ(data().ownItemList[ItemType::Equipment][5][0]->tier, 1);
    ExpectNoFailure();

    // A name another account holds: the status the nickname screen reads, and no name taken over.
    const std::string other = server.Guest();
    ASSERT_TRUE(server.Call(T::POST_SetNickName, {std::string("Taken")}, other).Ok());
    // Comes after the last ExpectNoFailure because this request is meant to be refused.
    client.Queue(T::POST_SetNickName, {std::string("Taken")});
    ASSERT_TRUE(client.WaitIdle());
    EXPECT_EQ(client.manager().statusCode(), 401);
    EXPECT_EQ(data().userInfo.nickName, "Warden");
}

} // namespace
} // namespace gameserver::test::gameserver_RealClientTest
