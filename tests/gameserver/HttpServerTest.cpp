// The HTTP layer held while its owner is still being made: it listens at once but answers nothing
// until it is let serve, and a held server that is destroyed closes its waiting connections
// unanswered.
#include "RawConnection.h"

#include "gameserver/HttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

namespace gameserver::test::gameserver_HttpServerTest {
namespace {

constexpr std::string_view Request = "GET /status HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
// Long enough for an answer on loopback, were one given.
constexpr int QuietMs = 300;

struct HeldServer {
    HeldServer() {
        HttpServer::Settings settings;
        settings.held = true;
        settings.threads = 2;
        server = std::make_unique<HttpServer>(settings, [this](const HttpExchange&) {
            ++handled;
            return HttpAnswer{200, "answered"};
        });
    }
    std::atomic<int> handled{0};
    std::unique_ptr<HttpServer> server;
};

TEST(HttpServerTest, AHeldServerAnswersWaitingRequestsOnlyOnceItServes) {
    HeldServer held;
    RawConnection early(held.server->port());
    ASSERT_TRUE(early.Send(Request));
    EXPECT_EQ(early.Read(QuietMs), "");
    EXPECT_EQ(held.handled, 0);

    held.server->Serve();
    EXPECT_NE(early.Read(QuietMs).find("answered"), std::string::npos);
    RawConnection later(held.server->port());
    ASSERT_TRUE(later.Send(Request));
    EXPECT_NE(later.Read(QuietMs).find("answered"), std::string::npos);
    EXPECT_EQ(held.handled, 2);
}

TEST(HttpServerTest, AHeldServerThatStopsClosesWaitingConnectionsUnanswered) {
    HeldServer held;
    RawConnection waiting(held.server->port());
    ASSERT_TRUE(waiting.Send(Request));
    EXPECT_EQ(waiting.Read(QuietMs), "");

    held.server.reset();
    EXPECT_EQ(waiting.Read(QuietMs), "");
    EXPECT_TRUE(waiting.ClosedByServer());
    EXPECT_EQ(held.handled, 0);
}

} // namespace
} // namespace gameserver::test::gameserver_HttpServerTest
