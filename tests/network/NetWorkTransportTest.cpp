/*
 * Sends requests through the real transport to a loopback HTTP server and checks both ends: what
 * the server received, and what the manager did with the reply. A test scripts replies per path,
 * queues packets and steps frames until the queue is idle, while the fixture's overlay pumps the
 * queue and hosts the back-offs. Analytics events and send times show the path of a failure:
 * retried with growing waits, or given up at once. Request order, the stored player data and the
 * log are checked too.
 */
#include "NetWorkFixture.h"

#include "engine/io/SecureStore.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace network_NetWorkTransportTest {

namespace {

using ServerReply = engine::test::LoopbackHttpServer::Reply;
using Behaviour = engine::test::LoopbackHttpServer::Behaviour;

// For endpoints whose reply carries nothing the tests look at.
constexpr const char* Ok = R"({"statusCode":200,"body":{}})";
// The gold of 10 differs from the 100 that the tests send, so a stored 10 must have come from the
// reply.
constexpr const char* MoneyReply = R"({"statusCode":200,"body":{"gold":10,"vel":3}})";

class NetWorkTransportTest : public NetWorkFixture {
protected:
    // In the order in which the server received them, repeated sends included.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : server.Requests())
            paths.push_back(request.path);
        return paths;
    }
    // Counts from the start of the test, whatever replies were scripted since. The type must have
    // a row in the endpoint table, as the lookup is not checked for null.
    int Sends(NetWorkURLType type) const {
        int sends = 0;
        for (const auto& request : server.Requests())
            sends += request.path == FindNetWorkEndpoint(type)->path ? 1 : 0;
        return sends;
    }
};

TEST_F(NetWorkTransportTest, RequestsCarryTheMethodPathHeadersAndBodyOfTheirEndpoint) {
    struct Case {
        NetWorkURLType type;
        HTTPMethods method;
        std::vector<RequestValue> values;
        std::string reply;
        // Empty when the request must go out without a body, which the server sees as an empty
        // string.
        std::optional<std::string> body;
        bool authorization;
    };
    // Values become JSON by position. For the equipment, value 0 says that the record is sent,
    // value 1 (4) becomes the key, and 30, 3, 2, 5 fill index, lv, rank and heroN. For the merge,
    // the first number of the list (1001) is the key and the next three are the indices. Both
    // login replies bring back the fixture's own token, so the later headers can be compared with
    // it.
    const std::vector<Case> cases{
        {NetWorkURLType::POST_GuestLogin,
         HTTPMethods::POST,
         {},
         R"({"statusCode":201,"body":{"token":"tok-3f9a-secret","loginInfo":{"userID":"u1","loginType":"guest",)"
         R"("lastLoginDate":"2026-03-01"}}})",
         std::nullopt,
         false},
        {NetWorkURLType::POST_TokenLogin,
         HTTPMethods::POST,
         {std::string(Token)},
         R"({"statusCode":200,"body":{"token":"tok-3f9a-secret","loginInfo":{"userID":"u1","loginType":"guest",)"
         R"("lastLoginDate":"2026-03-01"}}})",
         R"({"token":"tok-3f9a-secret"})",
         false},
        {NetWorkURLType::Get_Energy,
         HTTPMethods::GET,
         {},
         R"({"statusCode":200,"body":{"nowEnergy":7,"maxEnergy":30,"usageTime":""}})",
         std::nullopt,
         true},
        {NetWorkURLType::POST_UseMoneys, HTTPMethods::POST, {100, 5}, MoneyReply, R"({"gold":100,"vel":5})", true},
        {NetWorkURLType::Get_DailyQuest,
         HTTPMethods::GET,
         {3},
         R"({"statusCode":200,"body":{"questIndex":3,"nowProgress":1,"progressState":0}})",
         R"({"questIndex":3})",
         true},
        {NetWorkURLType::POST_UseEquipments,
         HTTPMethods::POST,
         {true, 4, 30, 3, 2, 5},
         Ok,
         R"({"4":{"index":30,"lv":3,"rank":2,"heroN":5}})",
         true},
        {NetWorkURLType::POST_UseUnitMerge,
         HTTPMethods::POST,
         {1, std::vector<std::int32_t>{1001, 1, 2, 3}},
         Ok,
         R"({"Synthesis":{"1001":[{"indexA":1,"indexB":2,"indexC":3}]}})",
         true},
        {NetWorkURLType::POST_OfflineReward, HTTPMethods::POST, {}, Ok, std::nullopt, true},
    };
    for (const Case& c : cases) {
        // The delay of 20 ms keeps each request open for a while, so that a second one sent too
        // early would show in MaxInFlight.
        Reply(c.type, c.reply, 20);
        Queue(c.type, c.values, {}, c.method);
    }
    ASSERT_TRUE(StepUntilIdle());

    const auto requests = server.Requests();
    // Stops here on a wrong count, since the loop below indexes the requests by case.
    ASSERT_EQ(requests.size(), cases.size());
    EXPECT_EQ(server.MaxInFlight(), 1) << "one request on the wire at a time";
    EXPECT_TRUE(analytics.events.empty());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const auto& request = requests[i];
        SCOPED_TRACE(std::string(NetWorkURLTypeName(c.type)));
        EXPECT_EQ(request.method, c.method == HTTPMethods::GET ? "GET" : "POST");
        EXPECT_EQ(request.path, FindNetWorkEndpoint(c.type)->path);
        EXPECT_EQ(request.Header("content-type"), "application/json");
        // The two logins go out without the header; the other requests carry the bare token as its
        // value.
        EXPECT_EQ(request.Header("authorization"), c.authorization ? std::optional<std::string>(Token) : std::nullopt);
        EXPECT_EQ(request.body, c.body.value_or(""));
        // A POST without a body still has to announce a length of zero.
        if (c.method == HTTPMethods::POST && !c.body) {
            EXPECT_EQ(request.Header("content-length"), "0");
        }
    }
    EXPECT_EQ(data().goodsinfo.nowEnergy, 7);
    EXPECT_EQ(data().goodsinfo.gold, 10);
    EXPECT_FALSE(overlay->loadingShown);
}

TEST_F(NetWorkTransportTest, QueuedPacketsGoOneAfterAnotherEachAfterThePreviousReply) {
    std::vector<std::string> order;
    Reply(NetWorkURLType::Get_Moneys, MoneyReply, 30);
    Reply(NetWorkURLType::POST_OfflineReward, Ok, 30);
    Reply(NetWorkURLType::POST_Mail, Ok, 30);
    Queue(
        NetWorkURLType::Get_Moneys, {}, [&] { order.push_back("money"); }, HTTPMethods::GET);
    Queue(NetWorkURLType::POST_OfflineReward, {}, [&] { order.push_back("offline"); });
    Queue(NetWorkURLType::POST_Mail, {7}, [&] { order.push_back("mail"); });
    EXPECT_EQ(manager().currentProgressingNetworkCount(), 3);

    // Each send finds the previous request answered: the server never saw two at once, and the
    // count of requests it had received when each reply was applied rises one by one.
    std::vector<std::size_t> receivedAtReply;
    // Each round waits for at least one more completion. Two completions in one frame would leave
    // fewer than three entries and fail the comparison below.
    for (std::size_t done = 0; done < 3;) {
        ASSERT_TRUE(StepUntil([&] { return order.size() > done; }));
        receivedAtReply.push_back(server.Requests().size());
        done = order.size();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"money", "offline", "mail"}));
    EXPECT_EQ(receivedAtReply, (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/user/getMoney", "/user/setOfflineRewardComplete",
                                                 "/user/setMailboxComplete"}));
    EXPECT_EQ(server.MaxInFlight(), 1);
}

// The back-offs are measured from the Retry event, sent when the failed reply is read, to the next
// send, in the engine's real time; a frame of 1/60 s is the resolution.
TEST_F(NetWorkTransportTest, A404IsSentFourTimesWithGrowingBackOffsThenFails) {
    // One value per wait, three in all: the fourth send is the last and is followed by no wait.
    ScriptJitter({0.25, 0.0, 0.1});
    // The HTTP status is 200; the 404 that causes the retries is the statusCode inside the body.
    server.Script("/user/setMoney", {200, {}, R"({"statusCode":404})"});
    bool ran = false;
    Queue(NetWorkURLType::POST_UseMoneys, {100, 5}, [&] { ran = true; });
    ASSERT_TRUE(StepUntilIdle());

    EXPECT_EQ(Sends(NetWorkURLType::POST_UseMoneys), 4);
    ASSERT_EQ(analytics.Names(),
              (std::vector<std::string>{"Server_POST_UseMoneys_Retry", "Server_POST_UseMoneys_Retry",
                                        "Server_POST_UseMoneys_Retry", "Server_POST_UseMoneys_Fail"}));
    // The waits start at 0.5 s and double, plus the scripted part: 0.5 + 0.25 = 0.75, 1.0 + 0.0 =
    // 1.0 and 2.0 + 0.1 = 2.1.
    const double expected[] = {0.75, 1.0, 2.1};
    // The range of each wait, from no random part to the largest of 0.25 s.
    const double windows[][2] = {{0.5, 0.75}, {1.0, 1.25}, {2.0, 2.25}};
    ASSERT_EQ(overlay->sendTimes.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        const RecordingAnalytics::Sent& retry = analytics.events[static_cast<std::size_t>(i)];
        EXPECT_EQ(retry.data.attempt, i + 1);
        EXPECT_EQ(retry.data.statusCode, 404);
        EXPECT_EQ(retry.data.sessionTime, 42);
        EXPECT_EQ(retry.count, 1);
        // Event i announces retry i + 1, which is send i + 1 counted from 0, as send 0 is the
        // first try. The wait ends on a frame, so it may last up to one frame longer than asked.
        const double backOff = overlay->sendTimes[static_cast<std::size_t>(i) + 1] - retry.time;
        EXPECT_GE(backOff, expected[i] - 1e-6) << "retry " << i + 1;
        EXPECT_LT(backOff, expected[i] + engine::test::TestWorld::FrameStep + 1e-6) << "retry " << i + 1;
        EXPECT_GE(backOff, windows[i][0] - 1e-6);
        EXPECT_LE(backOff, windows[i][1] + engine::test::TestWorld::FrameStep);
    }
    // The final event counts the retries already made, three, and not the four sends.
    EXPECT_EQ(analytics.events[3].data.attempt, 3);
    EXPECT_EQ(manager().statusCode(), 404);
    EXPECT_FALSE(ran) << "a failure never runs the completion";
    // The player is told once, at the end; the three retries show no message.
    EXPECT_EQ(overlay->errorMessages, 1);
    EXPECT_FALSE(overlay->loadingShown);
}

// How each end of an exchange goes on: success, retries (4 sends, then Fail with attempt 3) or a
// failure at once (Fail with attempt 0).
TEST_F(NetWorkTransportTest, EachOutcomeTakesItsPath) {
    // The expected status is what the manager holds afterwards: the one in the reply, -1 for a
    // reply without a readable one, or the 7 set beforehand when nothing replaced it.
    struct Case {
        std::string name;
        ServerReply reply;
        int sends;
        bool fails;
        int statusCode;
    };
    // The body is a good one, so the failure can come only from the connection closing early.
    ServerReply early{200, {}, MoneyReply};
    early.behaviour = Behaviour::CloseEarly;
    // Far past the reply cap, with no length announced.
    NetWorkManager::Settings().maxReplyBytes = 1 << 20;
    ServerReply oversize;
    oversize.behaviour = Behaviour::Stream;
    // 64 MiB against a cap of 1 MiB, so the limit has to act while the reply is still arriving.
    oversize.streamBytes = std::size_t{64} << 20;
    // Of the error statuses here, 400 is retried while 401 and 500 fail at once. An HTTP 503
    // around a good body is a success. With gold given as a string the status 200 is stored before
    // the conversion fails, so the manager reads 200 although the request is retried and fails.
    const std::vector<Case> cases{
        {"success", {200, {}, MoneyReply}, 1, false, 200},
        {"created", {200, {}, R"({"statusCode":201,"body":{"gold":1,"vel":1}})"}, 1, false, 201},
        {"400", {200, {}, R"({"statusCode":400})"}, 4, true, 400},
        {"500", {200, {}, R"({"statusCode":500})"}, 1, true, 500},
        {"401", {200, {}, R"({"statusCode":401})"}, 1, true, 401},
        {"not JSON", {200, {}, "<html>busy</html>"}, 1, true, -1},
        {"no statusCode", {200, {}, R"({"status":200})"}, 1, true, -1},
        {"not an object", {200, {}, "[200]"}, 1, true, -1},
        {"HTTP status ignored", {503, {}, MoneyReply}, 1, false, 200},
        // Read as a reply that cannot be applied: retried, the stored status unchanged.
        {"statusCode not an int", {200, {}, R"({"statusCode":"200"})"}, 4, true, 7},
        {"body the conversion refuses", {200, {}, R"({"statusCode":200,"body":{"gold":"ten","vel":3}})"}, 4, true, 200},
        {"transport error", early, 4, true, 7},
        {"a reply past the size cap", oversize, 4, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Overlay and analytics are bound again after the clearing, so every case starts from the
        // same state.
        manager().Clear();
        manager().SetOverlay(overlay);
        manager().SetAnalytics(&analytics);
        analytics.events.clear();
        // The server keeps the requests of earlier cases, so the sends of this one are counted as
        // a difference.
        const std::size_t before = server.Requests().size();
        // Enough for the longest path of three retries, and set again for each case because
        // earlier ones use up values. Zeros keep the waits at their shortest.
        ScriptJitter({0.0, 0.0, 0.0});
        server.Script("/user/getMoney", c.reply);
        // A status from an earlier reply, to show what a failure without a status leaves.
        manager().FinishRequest(NetWorkServeDatas(NetWorkURLType::Get_Energy, HTTPMethods::GET, {}, {}), true, 7);
        bool ran = false;
        Queue(
            NetWorkURLType::Get_Moneys, {}, [&] { ran = true; }, HTTPMethods::GET);
        ASSERT_TRUE(StepUntilIdle());

        EXPECT_EQ(static_cast<int>(server.Requests().size() - before), c.sends);
        EXPECT_EQ(ran, !c.fails);
        EXPECT_EQ(manager().statusCode(), c.statusCode);
        if (c.fails) {
            // One event per send: four sends give three Retry events and a Fail with attempt 3,
            // one send gives just a Fail with attempt 0.
            ASSERT_EQ(analytics.events.size(), static_cast<std::size_t>(c.sends));
            EXPECT_EQ(analytics.events.back().name, "Server_Get_Moneys_Fail");
            EXPECT_EQ(analytics.events.back().data.attempt, c.sends - 1);
        } else {
            EXPECT_TRUE(analytics.events.empty());
        }
    }
}

TEST_F(NetWorkTransportTest, AWholeRequestTimeOutIsRetriedAndAConnectTimeOutFailsAtOnce) {
    // Three retries follow the first time-out, so three waits need a random part.
    ScriptJitter({0.0, 0.0, 0.0});
    NetWorkManager::Settings().timeoutMs = 200;
    ServerReply silent;
    // The connection is accepted but no answer comes, so the limit on the whole request ends it,
    // not the one on connecting.
    silent.behaviour = Behaviour::NeverAnswer;
    server.Script("/user/getMoney", silent);
    Queue(NetWorkURLType::Get_Moneys, {}, {}, HTTPMethods::GET);
    // Four time-outs of 200 ms and waits of 0.5, 1 and 2 s add up to more than four seconds, hence
    // the higher frame limit.
    ASSERT_TRUE(StepUntil([&] { return manager().currentLoadCountIsZero(); }, 20000));
    EXPECT_EQ(Sends(NetWorkURLType::Get_Moneys), 4);
    EXPECT_EQ(analytics.Names().back(), "Server_Get_Moneys_Fail");

    // A listener whose backlog is full leaves further connection attempts unanswered.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one, and getsockname reads it back for the base
    // address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, so that connect returns at once even when the backlog is full. The sockets
        // stay open to keep it full.
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        fillers.push_back(fd);
    }
    // Puts the limit on the whole request back to its default, so that the 200 ms set below apply
    // to connecting.
    NetWorkManager::Settings() = NetWorkSettings();
    // The port is held in network byte order and has to be converted before it is printed.
    NetWorkManager::Settings().SetBaseUrl("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
    NetWorkManager::Settings().connectTimeoutMs = 200;
    manager().Clear();
    manager().SetOverlay(overlay);
    manager().SetAnalytics(&analytics);
    analytics.events.clear();
    Queue(NetWorkURLType::Get_Moneys, {}, {}, HTTPMethods::GET);
    ASSERT_TRUE(StepUntil([&] { return manager().currentLoadCountIsZero(); }, 20000));
    // Closed after the queue is idle: without the listener the attempt would be refused instead of
    // timing out.
    for (int fd : fillers)
        ::close(fd);
    ::close(listener);
    // A single Fail with no Retry before it: a connection that cannot be made is not tried again.
    ASSERT_EQ(analytics.Names(), std::vector<std::string>{"Server_Get_Moneys_Fail"});
    EXPECT_EQ(analytics.events[0].data.attempt, 0);
}

// A retried packet keeps its place: while it waits, the queue reads busy, the packet counts as
// pending and nothing queued behind it is sent; then it goes, and the rest after it.
TEST_F(NetWorkTransportTest, APacketBackingOffStaysAtTheHeadAndTheQueueReadsBusy) {
    // One value is enough, as the second try succeeds.
    ScriptJitter({0.0});
    server.Script("/user/setMoney", {200, {}, R"({"statusCode":404})"});
    Reply(NetWorkURLType::POST_UseEnergy, R"({"statusCode":200,"body":{"nowEnergy":4,"maxEnergy":30,"usageTime":""}})");
    Queue(NetWorkURLType::POST_UseMoneys, {100, 5});
    ASSERT_TRUE(StepUntil([&] { return manager().IsBackingOff(); }));
    // Queued during the wait, so the energy request has every chance to overtake. The money
    // endpoint now gets a good reply, which lets the retry succeed.
    Queue(NetWorkURLType::POST_UseEnergy, {4});
    Reply(NetWorkURLType::POST_UseMoneys, MoneyReply);

    // Both counters add up over the frames of the wait, so a single bad frame leaves them above
    // zero.
    int idleFrames = 0;
    int overtaken = 0;
    ASSERT_TRUE(StepUntil([&] {
        if (manager().IsBackingOff()) {
            idleFrames += manager().currentLoadCountIsZero() ? 1 : 0;
            overtaken += Sends(NetWorkURLType::POST_UseEnergy);
            // The waiting packet and the one behind it.
            EXPECT_EQ(manager().currentProgressingNetworkCount(), 2);
            EXPECT_TRUE(overlay->loadingShown);
        }
        return manager().currentLoadCountIsZero();
    }));
    EXPECT_EQ(idleFrames, 0);
    EXPECT_EQ(overtaken, 0);
    // The retry goes out before the energy request, although that one was queued while nothing was
    // in flight.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/user/setMoney", "/user/setMoney", "/user/setEnergy"}));
    EXPECT_EQ(analytics.Names(), std::vector<std::string>{"Server_POST_UseMoneys_Retry"});
    EXPECT_EQ(data().goodsinfo.gold, 10);
    EXPECT_EQ(data().goodsinfo.nowEnergy, 4);
}

TEST_F(NetWorkTransportTest, ReleaseDropsAPendingRetry) {
    ScriptJitter({0.0});
    server.Script("/user/setMoney", {200, {}, R"({"statusCode":404})"});
    Queue(NetWorkURLType::POST_UseMoneys, {100, 5});
    ASSERT_TRUE(StepUntil([&] { return manager().IsBackingOff(); }));
    manager().Release();
    EXPECT_TRUE(manager().currentLoadCountIsZero());
    EXPECT_FALSE(manager().IsBackingOff());
    // Sixty frames are one second, longer than the wait of 0.5 s, so a retry that had survived the
    // release would have reached the server by now.
    world.Step(60);
    EXPECT_EQ(Sends(NetWorkURLType::POST_UseMoneys), 1);
}

TEST_F(NetWorkTransportTest, WithoutAnOverlayARetryIsDroppedWithoutTheFailPath) {
    engine::LogCapture log;
    ScriptJitter({0.0});
    // The overlay hosts the routine that waits out a back-off. Without one the packet cannot wait,
    // so it leaves the queue after one send: the Retry event is already out, no Fail event follows
    // and an error is logged.
    manager().SetOverlay(nullptr);
    server.Script("/user/setMoney", {200, {}, R"({"statusCode":404})"});
    Queue(NetWorkURLType::POST_UseMoneys, {100, 5});
    ASSERT_TRUE(StepUntil([&] {
        manager().GetServerData();
        return manager().currentLoadCountIsZero();
    }));
    EXPECT_EQ(Sends(NetWorkURLType::POST_UseMoneys), 1);
    EXPECT_EQ(analytics.Names(), std::vector<std::string>{"Server_POST_UseMoneys_Retry"});
    EXPECT_EQ(log.Count(engine::LogType::Error, "no network overlay"), 1);
}

TEST_F(NetWorkTransportTest, TheReplyIsAppliedBeforeTheCompletionRuns) {
    Reply(NetWorkURLType::Get_Moneys, MoneyReply);
    // Starts at a value the reply cannot give, so a completion that never ran is told apart from
    // one that ran too early.
    int goldSeen = -1;
    Queue(
        NetWorkURLType::Get_Moneys, {}, [&] { goldSeen = data().goodsinfo.gold; }, HTTPMethods::GET);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(goldSeen, 10);
}

// The token goes only into the login body and the authorization header: no log line shows it, the
// request line of a token login included, nor the new token a guest login brings.
TEST_F(NetWorkTransportTest, LoginsStoreTheTokenAndNoLogShowsIt) {
    // Capturing starts before the first request, so the lines about sending the logins are
    // searched too.
    engine::LogCapture log;
    // The reply brings another token than the one sent, so a replaced token can be told from a
    // kept one.
    const std::string loginReply = R"({"statusCode":201,"body":{"token":"fresh-9c1e-token","loginInfo":)"
                                   R"({"userID":"u7","loginType":"guest","lastLoginDate":"2026-03-01"}}})";
    Reply(NetWorkURLType::POST_TokenLogin, loginReply);
    Reply(NetWorkURLType::POST_GuestLogin, loginReply);
    Reply(NetWorkURLType::Get_Energy, R"({"statusCode":200,"body":{"nowEnergy":7,"maxEnergy":30,"usageTime":""}})");
    // The token login replaces the token in memory but writes nothing to the secure store; the
    // guest login further down does write it.
    Queue(NetWorkURLType::POST_TokenLogin, {std::string(Token)});
    Queue(NetWorkURLType::Get_Energy, {}, {}, HTTPMethods::GET);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(data().token, "fresh-9c1e-token");
    EXPECT_FALSE(engine::SecureStore::Has("Token")) << "a token login keeps the stored token as it is";
    Queue(NetWorkURLType::POST_GuestLogin);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(engine::SecureStore::Get("Token"), "fresh-9c1e-token");
    EXPECT_EQ(data().userInfo.userID, "u7");

    // Proves that the capture holds lines about these requests; with an empty log the search below
    // would pass without showing anything.
    EXPECT_TRUE(log.Contains("HTTPRequestStates : finished POST_TokenLogin"));
    // Looks for both tokens, the one sent with the login and the one that came back.
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find(Token), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("fresh-9c1e-token"), std::string::npos) << entry.message;
    }
}

} // namespace

} // namespace network_NetWorkTransportTest
