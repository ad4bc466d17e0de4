/*
 * Checks how a daytime line becomes a UTC time and how a query passes along the configured servers
 * within its time-out, with loopback responders as the servers. Query turns the client's callback
 * into a plain return value. NetworkTimeWorld has to be made before a query, because its
 * constructor points the shared settings at the responders; a test adjusts those settings
 * afterwards.
 */
#include "Runtime/ServerTime/NistClient.h"

#include "Runtime/ServerTime/NetworkTimeWorld.h"

#include <gtest/gtest.h>

#include <future>

namespace Runtime_ServerTime_NistClientTest {

using engine::DateTime;
using engine::DateTimeKind;
using engine::test::LoopbackDaytimeResponder;
using KesUtil::ServerTime::NistClient;
using KesUtil::ServerTime::ServerTimeSettings;
using KesUtil::ServerTime::test::NetworkTimeWorld;

namespace {

struct Answer {
    bool success;
    DateTime time;
};

// Blocks on the future without stepping a frame, so the answer has to arrive without the engine
// loop. The callback may run once only: a second set_value would throw.
Answer Query(int timeout = 1) {
    NistClient client;
    std::promise<Answer> promise;
    client.GetNetworkTime(timeout, [&](bool success, DateTime time) { promise.set_value({success, time}); });
    return promise.get_future().get();
}

} // namespace

TEST(NistClientTest, ADaytimeLineIsReadAtItsFixedPlaces) {
    const std::string line = LoopbackDaytimeResponder::NistLine(60000, 23, 2, 25, 12, 34, 56);
    struct Case {
        const char* name;
        std::string reply;
        std::optional<DateTime> utc;
    };
    // The mark fills places 38 to 46, so 47 characters hold all of it and are still refused. The
    // day number picks the century: year 23 on day 60000 is 2023, but year 1 on day 51544 is 2000.
    const Case cases[] = {
        {"a NIST line", line, DateTime(2023, 2, 25, 12, 34, 56, DateTimeKind::Utc)},
        {"47 characters", line.substr(0, 47), std::nullopt},
        {"another mark", line.substr(0, 38) + "UTC(USNO)" + line.substr(47), std::nullopt},
        {"a field that is no number", "\n6000x" + line.substr(6), std::nullopt},
        {"month 13", LoopbackDaytimeResponder::NistLine(60000, 23, 13, 25, 12, 34, 56), std::nullopt},
        {"Julian day 51544 and before", LoopbackDaytimeResponder::NistLine(51544, 1, 1, 1, 0, 0, 0),
         DateTime(2000, 1, 1, DateTimeKind::Utc)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NistClient::ParseReply(c.reply), c.utc) << c.name;
}

TEST(NistClientTest, AServerThatFailsIsFollowedByTheNext) {
    NetworkTimeWorld net;
    ServerTimeSettings::Current().daytimeServers = {"127.0.0.1", "127.0.0.1"};
    const std::string line = LoopbackDaytimeResponder::NistLine(60000, 23, 2, 25, 12, 34, 56);
    // Both server entries reach this one responder, so the scripted replies are used in turn: the
    // short one fails, the next succeeds.
    net.daytime.Script({line.substr(0, 47)});
    net.daytime.Script({line});
    Answer answer = Query();
    EXPECT_TRUE(answer.success);
    EXPECT_EQ(answer.time, DateTime(2023, 2, 25, 12, 34, 56, DateTimeKind::Utc).ToLocalTime());
    EXPECT_EQ(net.daytime.ConnectionCount(), 2);
}

TEST(NistClientTest, AReplyIsReadUpTo1KbWithinTheTimeOut) {
    NetworkTimeWorld net;
    const std::string line = LoopbackDaytimeResponder::NistLine(60000, 23, 2, 25, 12, 34, 56);
    struct Case {
        const char* name;
        LoopbackDaytimeResponder::Reply reply;
        bool success;
    };
    // The first reply is never closed, so success shows that reading stops at the limit instead of
    // waiting for the end.
    const Case cases[] = {
        {"a long reply left open is read to its first kilobyte", {line + std::string(2000, ' '), true}, true},
        {"a stream that never ends is cut by the time-out", {"x", false, true}, false},
        {"a server that says nothing", {"", true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackDaytimeResponder responder;
        responder.Script(c.reply);
        ServerTimeSettings::Current().daytimePort = responder.port();
        const auto started = std::chrono::steady_clock::now();
        Answer answer = Query();
        EXPECT_EQ(answer.success, c.success);
        if (!c.success) {
            EXPECT_EQ(answer.time, NistClient::GetDummyDate());
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2500));
    }
}

} // namespace Runtime_ServerTime_NistClientTest
