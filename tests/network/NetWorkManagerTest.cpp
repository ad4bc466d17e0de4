/*
 * Drives the request queue by hand, with a transport that records packets instead of sending them.
 * A test queues packets, pumps with GetServerData, and then plays the server by passing a recorded
 * packet to FinishRequest with a success flag and a status. Finishing one packet makes the manager
 * send the next, so the recorded list grows during that call. The manager is a singleton, so the
 * fixture clears it and binds its own transport before each test.
 */
#include "network/NetWorkManager.h"

#include "NetWorkFixture.h"
#include "engine/core/Debug.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace network_NetWorkManagerTest {

namespace {

// Holds the packet in flight until the test answers it.
class HeldTransport : public NetWorkTransport {
public:
    // Returns without reporting a result, so the packet stays in flight until the test calls
    // FinishRequest.
    void Send(const NetWorkServeDatas& packet) override { sent.push_back(packet); }
    std::vector<NetWorkServeDatas> sent;
};

class NetWorkManagerTest : public ::testing::Test {
protected:
    // The queue outlives a single test, so leftovers are cleared before the new transport is
    // bound.
    NetWorkManagerTest() {
        NetWorkManager::Instance().Clear();
        manager().SetTransport(&transport);
    }
    // The destructor body runs before the members are destroyed, so the manager lets go of the
    // transport while it still exists.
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

    // The second pump finds a packet in flight and must not send another.
    manager().GetServerData();
    manager().GetServerData();
    ASSERT_EQ(transport.sent.size(), 1u) << "one request in flight";
    EXPECT_TRUE(manager().IsNetWorking(NetWorkURLType::Get_Energy));
    // No pump follows this call: the reply itself releases Get_Moneys, which is why a second
    // packet is expected just below.
    manager().FinishRequest(transport.sent[0], true, 200);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(manager().IsNetWorking(NetWorkURLType::Get_Energy));
    ASSERT_EQ(transport.sent.size(), 2u) << "the next one leaves after the reply";
    EXPECT_EQ(transport.sent[1].netWorkURLType, NetWorkURLType::Get_Moneys);

    manager().FinishRequest(transport.sent[1], false, 500);
    EXPECT_EQ(done, 1) << "a failure never runs the completion";
    EXPECT_EQ(manager().statusCode(), 500);
    ASSERT_EQ(transport.sent.size(), 3u);
    // The success flag decides whether the completion runs; here it comes with 201 instead of 200.
    manager().FinishRequest(transport.sent[2], true, 201);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(manager().currentLoadCountIsZero());
}

// A caller that waits for its own request reads that reply's status, whatever was answered after
// it; a request sent again reads none until its new reply.
TEST_F(NetWorkManagerTest, EachEndpointKeepsTheStatusOfItsLatestReply) {
    EXPECT_EQ(manager().StatusCodeOf(NetWorkURLType::POST_SetNickName), -1) << "nothing answered yet";
    for (NetWorkURLType type : {NetWorkURLType::POST_SetNickName, NetWorkURLType::Get_Moneys})
        manager().GetNetWorkSeverData(NetWorkServeDatas(type, HTTPMethods::POST, nullptr, {std::string("Nova")}));
    // One pump is enough for both packets, since finishing the first sends the second.
    manager().GetServerData();
    manager().FinishRequest(transport.sent[0], false, 401);
    manager().FinishRequest(transport.sent[1], true, 200);
    // statusCode() follows the latest reply of any endpoint, so the 200 replaces the 401 here
    // while StatusCodeOf still gives 401 for the nickname.
    EXPECT_EQ(manager().statusCode(), 200);
    EXPECT_EQ(manager().StatusCodeOf(NetWorkURLType::POST_SetNickName), 401);
    EXPECT_EQ(manager().StatusCodeOf(NetWorkURLType::Get_Moneys), 200);

    manager().GetNetWorkSeverData(
        NetWorkServeDatas(NetWorkURLType::POST_SetNickName, HTTPMethods::POST, nullptr, {std::string("Sol")}));
    // Sending the endpoint again resets its own status to -1, so a waiting caller cannot take the
    // old 401 for the new answer.
    manager().GetServerData();
    EXPECT_EQ(manager().StatusCodeOf(NetWorkURLType::POST_SetNickName), -1) << "in flight: no reply of its own yet";
    manager().FinishRequest(transport.sent[2], true, 201);
    EXPECT_EQ(manager().StatusCodeOf(NetWorkURLType::POST_SetNickName), 201);
}

// A sender's value of the wrong kind: the packet is dropped before anything is raised for it, the
// failure is reported, and the next packet goes in the same pump.
TEST_F(NetWorkManagerTest, APacketWhoseBodyCannotBeBuiltIsDroppedAndTheQueueGoesOn) {
    engine::LogCapture log;
    RecordingAnalytics analytics;
    manager().SetAnalytics(&analytics);
    manager().GetNetWorkSeverData(
        NetWorkServeDatas(NetWorkURLType::POST_UseEnergy, HTTPMethods::POST, {}, {std::string("five")}));
    manager().GetNetWorkSeverData(NetWorkServeDatas(NetWorkURLType::Get_Moneys, HTTPMethods::GET, {}, {}));
    // A single pump drops the first packet and sends the second. The string "five" stands where
    // the endpoint expects an int, so no body can be built.
    manager().GetServerData();

    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].netWorkURLType, NetWorkURLType::Get_Moneys);
    EXPECT_FALSE(manager().IsNetWorking(NetWorkURLType::POST_UseEnergy));
    EXPECT_EQ(log.Count(engine::LogType::Error, "POST_UseEnergy body: value 0 is a string, expected an int"), 1);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "Server_POST_UseEnergy_Fail");
    // Attempt 0 means that no retry came before the failure.
    EXPECT_EQ(analytics.events[0].data.attempt, 0);
    manager().FinishRequest(transport.sent[0], true, 200);
    EXPECT_TRUE(manager().currentLoadCountIsZero());
    manager().SetAnalytics(nullptr);
}

TEST_F(NetWorkManagerTest, ACompletionThatThrowsIsLoggedAndTheQueueGoesOn) {
    engine::LogCapture log;
    bool secondRan = false;
    manager().GetNetWorkSeverData(NetWorkServeDatas(NetWorkURLType::Get_Energy, HTTPMethods::GET,
                                                    [] { throw std::runtime_error("screen gone"); }, {}));
    manager().GetNetWorkSeverData(
        NetWorkServeDatas(NetWorkURLType::Get_Moneys, HTTPMethods::GET, [&] { secondRan = true; }, {}));
    manager().GetServerData();
    manager().FinishRequest(transport.sent[0], true, 200);
    // The exception is caught inside FinishRequest and logged with the endpoint's name. The packet
    // still counts as finished, so the next one is sent in the same call.
    EXPECT_EQ(log.Count(engine::LogType::Exception, "Get_Energy"), 1);
    EXPECT_FALSE(manager().IsNetWorking(NetWorkURLType::Get_Energy));
    ASSERT_EQ(transport.sent.size(), 2u);
    manager().FinishRequest(transport.sent[1], true, 200);
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(manager().currentLoadCountIsZero());
}

TEST_F(NetWorkManagerTest, APacketForNoEndpointIsDropped) {
    engine::LogCapture log;
    manager().GetNetWorkSeverData(NetWorkServeDatas(NetWorkURLType::End, HTTPMethods::POST, {}, {}));
    // The packet is refused while being queued: no pump has run, yet nothing is pending.
    EXPECT_TRUE(manager().currentLoadCountIsZero());
    EXPECT_EQ(log.Count(engine::LogType::Error, "outside the endpoint table"), 1);
}

TEST(NetWorkURLTypeTest, SeventySevenEndpointsInTableOrder) {
    // End comes after the last endpoint, so its value is the number of endpoints. The values below
    // pin a few places in between, so that an insertion or a swap that moves them is noticed.
    EXPECT_EQ(static_cast<int>(NetWorkURLType::End), 77);
    EXPECT_EQ(NetWorkURLTypeName(NetWorkURLType::POST_UseEnergy), "POST_UseEnergy");
    EXPECT_EQ(static_cast<int>(NetWorkURLType::POST_SetNickName), 7);
    EXPECT_EQ(static_cast<int>(NetWorkURLType::Get_EndleesRank), 55);
    EXPECT_EQ(static_cast<int>(NetWorkURLType::Post_SetChapterPass), 72);
    EXPECT_EQ(NetWorkURLTypeName(NetWorkURLType::Get_GetWeeklyRank), "Get_GetWeeklyRank");
    EXPECT_EQ(NetWorkURLTypeName(NetWorkURLType::End), "End");
}

} // namespace

} // namespace network_NetWorkManagerTest
