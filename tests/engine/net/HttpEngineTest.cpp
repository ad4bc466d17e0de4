/*
 * Runs the engine's HTTP client against a loopback server while a TestWorld is stepped frame by
 * frame. One test follows an answered request from the sending frame to the task that resumes with
 * the response, the other ends the world while two requests still wait. Each test makes the server
 * before the world, so the server is still there when the world is torn down.
 */
#include "support/LoopbackHttpServer.h"
#include "support/TestWorld.h"

#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/tasks/MainThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace engine_net_HttpEngineTest {

using namespace engine;
using engine::test::LoopbackHttpServer;
using engine::test::TestWorld;

namespace {
// Frames with a little real time between them, so that loopback transfers progress.
bool StepUntil(TestWorld& world, const std::function<bool()>& done) {
    return world.StepUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return done();
        },
        5000);
}
} // namespace

TEST(HttpEngine, TransfersAdvanceInTheNetworkStepAndResumeTasksOnTheMainThread) {
    LoopbackHttpServer server;
    server.Script("/GetServerTime", {200, {{"Date", "Sat, 26 Dec 2026 01:00:00 GMT"}}, "{}"});
    TestWorld world;
    world.Step(1);
    int sentFrame = Time::frameCount();
    struct Seen {
        int frame = -1;
        bool onMain = false;
        std::optional<std::string> date;
    } seen;
    // The lambda is a temporary, gone once this statement ends, while the coroutine lives on. So
    // it captures nothing: the url is copied into the coroutine's frame, and seen refers to a
    // local that outlives the task.
    Task<void> task = [](std::string url, Seen& seen) -> Task<void> {
        HttpResponse response = co_await HttpClient::Main().SendAsync(HttpRequest::Get(url));
        // The server scripts the header as "Date" and it is asked for as "date", so this also
        // checks that case does not matter.
        seen = {Time::frameCount(), MainThread::IsMainThread(), response.headers.Get("date")};
    }(server.Url("/GetServerTime"), seen);
    ASSERT_TRUE(StepUntil(world, [&] { return task.IsCompleted(); }));
    EXPECT_GT(seen.frame, sentFrame);
    EXPECT_TRUE(seen.onMain);
    EXPECT_EQ(seen.date, "Sat, 26 Dec 2026 01:00:00 GMT");
}

TEST(HttpEngine, ShutdownDropsTransfersWithoutRunningTheirHandlers) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Reply silent;
    silent.behaviour = LoopbackHttpServer::Behaviour::NeverAnswer;
    server.Script("/silent", silent);
    bool handled = false;
    bool resumed = false;
    {
        TestWorld world;
        HttpClient::Main().Send(HttpRequest::Get(server.Url("/silent")), [&](HttpResponse&) { handled = true; });
        Task<void> task = [](std::string url, bool& resumed) -> Task<void> {
            co_await HttpClient::Main().SendAsync(HttpRequest::Get(url));
            resumed = true;
        }(server.Url("/silent"), resumed);
        // Both requests must have reached the server before the scope closes, so that the world
        // ends with transfers under way.
        ASSERT_TRUE(StepUntil(world, [&] { return server.Requests().size() == 2; }));
    }
    EXPECT_FALSE(handled);
    EXPECT_FALSE(resumed);
}

} // namespace engine_net_HttpEngineTest
