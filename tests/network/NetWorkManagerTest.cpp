#include "network/NetWorkManager.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

namespace {

// Holds the packet in flight until the test answers it.
class HeldTransport : public NetWorkTransport {
public:
    void Send(const NetWorkServeDatas& packet) override { sent.push_back(packet); }
    std::vector<NetWorkServeDatas> sent;
};

class NetWorkManagerTest : public ::testing::Test {
protected:
    NetWorkManagerTest() {
        NetWorkManager::Instance().Clear();
        manager().SetTransport(&transport);
    }
    ~NetWorkManagerTest() override { manager().SetTransport(nullptr); }
    NetWorkManager& manager() { return NetWorkManager::Instance(); }

    HeldTransport transport;
};

TEST_F(NetWorkManagerTest, QueuingSendsNothingAndThePumpSendsOneAtATime) {
    int done = 0;
    for (NetWorkURLType type : {NetWorkURLType::Get_Energy, NetWorkURLType::Get_Moneys, NetWorkURLType::Get_Mail})
        manager().GetNetWorkSeverData(NetWorkServeDatas(type, HTTPMethods::GET, [&done] { ++done; }, {}));
    EXPECT_TRUE(transport.sent.empty());
    EXPECT_EQ(manager().currentProgressingNetworkCount(), 3);
    EXPECT_FALSE(manager().currentLoadCountIsZero());

    manager().GetServerData();
    manager().GetServerData();
    ASSERT_EQ(transport.sent.size(), 1u) << "one request in flight";
    EXPECT_TRUE(manager().IsNetWorking(NetWorkURLType::Get_Energy));
    manager().FinishRequest(transport.sent[0], true, 200);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(manager().IsNetWorking(NetWorkURLType::Get_Energy));
    ASSERT_EQ(transport.sent.size(), 2u) << "the next one leaves after the reply";
    EXPECT_EQ(transport.sent[1].netWorkURLType, NetWorkURLType::Get_Moneys);

    manager().FinishRequest(transport.sent[1], false, 500);
    EXPECT_EQ(done, 1) << "a failure never runs the completion";
    EXPECT_EQ(manager().statusCode(), 500);
    ASSERT_EQ(transport.sent.size(), 3u);
    manager().FinishRequest(transport.sent[2], true, 201);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(manager().currentLoadCountIsZero());
}

TEST_F(NetWorkManagerTest, ARetriedPacketGoesToTheBackOfTheQueue) {
    manager().GetNetWorkSeverData(NetWorkServeDatas(NetWorkURLType::Get_Energy, HTTPMethods::GET, {}, {}));
    manager().GetNetWorkSeverData(NetWorkServeDatas(NetWorkURLType::Get_Moneys, HTTPMethods::GET, {}, {}));
    manager().GetServerData();
    NetWorkServeDatas retry = transport.sent[0];
    retry.attempt = 1;
    // The transport holds the packet while it waits for its retry: the queue goes on meanwhile.
    manager().FinishRequest(transport.sent[0], false, 404);
    EXPECT_EQ(transport.sent.back().netWorkURLType, NetWorkURLType::Get_Moneys);
    manager().FinishRequest(transport.sent.back(), true, 200);
    EXPECT_TRUE(manager().currentLoadCountIsZero()) << "a packet waiting for its retry is outside the queue";
    manager().RequeueRetry(retry);
    EXPECT_EQ(transport.sent.back().netWorkURLType, NetWorkURLType::Get_Energy);
    EXPECT_EQ(transport.sent.back().attempt, 1);
}

TEST_F(NetWorkManagerTest, APacketForNoEndpointIsDropped) {
    engine::LogCapture log;
    manager().GetNetWorkSeverData(NetWorkServeDatas(NetWorkURLType::End, HTTPMethods::POST, {}, {}));
    EXPECT_TRUE(manager().currentLoadCountIsZero());
    EXPECT_EQ(log.Count(engine::LogType::Error, "outside the endpoint table"), 1);
}

TEST(NetWorkURLTypeTest, SeventySevenEndpointsInTableOrder) {
    EXPECT_EQ(static_cast<int>(NetWorkURLType::End), 77);
    EXPECT_EQ(NetWorkURLTypeName(NetWorkURLType::POST_UseEnergy), "POST_UseEnergy");
    EXPECT_EQ(static_cast<int>(NetWorkURLType::POST_SetNickName), 7);
    EXPECT_EQ(static_cast<int>(NetWorkURLType::Get_EndleesRank), 55);
    EXPECT_EQ(static_cast<int>(NetWorkURLType::Post_SetChapterPass), 72);
    EXPECT_EQ(NetWorkURLTypeName(NetWorkURLType::Get_GetWeeklyRank), "Get_GetWeeklyRank");
    EXPECT_EQ(NetWorkURLTypeName(NetWorkURLType::End), "End");
}

} // namespace
