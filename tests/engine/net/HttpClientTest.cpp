/*
 * Runs HttpClient against a scripted server on the loopback address, with file addresses in a few
 * checks. Send starts a transfer and returns, and its handler runs while the client is pumped, so
 * those tests pump through Frames until the handler has stored a result. The static calls Fetch,
 * GetBlocking and GetBytes wait and return the response themselves. Either way failure is told by
 * the response's outcome and not by an exception, and Finished means that a reply came, whatever
 * its status.
 */
#include "LoopbackSocket.h"
#include "support/HeapPeak.h"
#include "support/LoopbackHttpServer.h"

#include "engine/core/Debug.h"
#include "engine/net/HttpClient.h"
#include "engine/tasks/MainThread.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <fstream>
#include <functional>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace engine_net_HttpClientTest {

using namespace engine;
using engine::test::LoopbackHttpServer;
using engine::test::RefusedPort;

namespace {

// Pumps the client once per simulated frame until `done`, returning the frame it held in.
class Frames {
public:
    // Keeps a reference, so the client must outlive this object.
    explicit Frames(HttpClient& client) : client(client) {}

    // The condition is tested before each pump, so one that already holds costs no frame. Reaching
    // maxFrames is no failure here, so callers must check their result afterwards. With the 2 ms
    // sleep the default of 3000 frames lasts at least 6 seconds. The limit counts all frames of
    // this object, not those of one call.
    template <class Pred> int RunUntil(Pred done, int maxFrames = 3000) {
        while (!done() && frame < maxFrames) {
            // Raised before Pump, so a handler that reads the number sees the frame it runs in;
            // the first is 1.
            ++frame;
            client.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return frame;
    }
    int frame = 0;

private:
    HttpClient& client;
};

} // namespace

TEST(HttpClient, GetWithABodyArrivesWithTheBody) {
    LoopbackHttpServer server;
    server.Script("/echo", {200, {{"Date", "Sat, 26 Dec 2026 00:00:00 GMT"}}, "pong"});
    HttpClient client;
    HttpRequest request = HttpRequest::Get(server.Url("/echo"));
    // A body must not turn the GET into a POST, nor add a content type that the caller did not ask
    // for. The checks on the received request cover both.
    request.body = "{\"a\":1}";
    request.headers = {{"X-Game", "7"}};
    std::optional<HttpResponse> response;
    // The handler copies the response, because the checks run after it has returned.
    client.Send(request, [&](HttpResponse& r) { response = r; });
    Frames(client).RunUntil([&] { return response.has_value(); });

    ASSERT_TRUE(response);
    EXPECT_EQ(response->outcome, HttpOutcome::Finished);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "pong");
    // The server sent "Date" and the lookup asks for "date": header names are matched without
    // regard to case.
    EXPECT_EQ(response->headers.Get("date"), "Sat, 26 Dec 2026 00:00:00 GMT");
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].body, "{\"a\":1}");
    EXPECT_EQ(requests[0].Header("x-game"), "7");
    EXPECT_FALSE(requests[0].Header("content-type").has_value());
}

TEST(HttpClient, PostWithoutBodySendsContentLengthZero) {
    LoopbackHttpServer server;
    server.Script("/user/login", {200, {}, "{}"});
    HttpClient client;
    std::optional<HttpResponse> response;
    client.Send(HttpRequest::Post(server.Url("/user/login")), [&](HttpResponse& r) { response = r; });
    Frames(client).RunUntil([&] { return response.has_value(); });

    ASSERT_TRUE(response);
    EXPECT_EQ(response->outcome, HttpOutcome::Finished);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // The header must be sent with the value 0. Leaving it out would not tell the server that no
    // body follows.
    EXPECT_EQ(requests[0].Header("content-length"), "0");
}

TEST(HttpClient, QueuedTransfersCompleteInLaterFramesOnTheMainThread) {
    LoopbackHttpServer server;
    // Each reply is held half a second, so the three transfers overlap even on a loaded machine.
    for (const char* path : {"/a", "/b", "/c"})
        server.Script(path, {200, {}, path, 500});
    HttpClient client;
    Frames frames(client);
    std::vector<std::pair<std::string, int>> completions;
    bool allOnMain = true;
    for (const char* path : {"/a", "/b", "/c"}) {
        client.Send(HttpRequest::Get(server.Url(path)), [&](HttpResponse& r) {
            // Once false the flag stays false, so a single handler on another thread is enough to
            // fail the test.
            allOnMain = allOnMain && MainThread::IsMainThread();
            completions.emplace_back(r.body, frames.frame);
        });
    }
    frames.RunUntil([&] { return completions.size() == 3; });

    ASSERT_EQ(completions.size(), 3u);
    EXPECT_TRUE(allOnMain);
    // The replies are held for 500 ms and a frame sleeps 2 ms, so a completion in frame 1 would
    // mean that Pump had waited for the network.
    for (const auto& [body, frame] : completions)
        EXPECT_GE(frame, 2) << body;
    // Three at once shows that the transfers run side by side. One after another the highest count
    // would be 1.
    EXPECT_EQ(server.MaxInFlight(), 3);
}

TEST(HttpClient, ServerThatNeverAnswersEndsAsARequestTimeout) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Reply silent;
    silent.behaviour = LoopbackHttpServer::Behaviour::NeverAnswer;
    server.Script("/silent", silent);
    HttpClient client;
    HttpRequest request = HttpRequest::Get(server.Url("/silent"));
    // Far below the 6 seconds or more that RunUntil allows, so the request's own limit ends the
    // wait.
    request.timeoutMs = 200;
    std::optional<HttpResponse> response;
    client.Send(request, [&](HttpResponse& r) { response = r; });
    Frames(client).RunUntil([&] { return response.has_value(); });

    ASSERT_TRUE(response);
    EXPECT_EQ(response->outcome, HttpOutcome::RequestTimeout);
}

TEST(HttpClient, FailuresEndInTheirOwnStates) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Reply early;
    early.behaviour = LoopbackHttpServer::Behaviour::CloseEarly;
    server.Script("/early", early);
    // The status of 200 must not hide a body that breaks off: the transfer still ends as
    // TransportError.
    LoopbackHttpServer::Reply truncated{200, {}, std::string(1000, 'x')};
    truncated.behaviour = LoopbackHttpServer::Behaviour::TruncateBody;
    server.Script("/truncated", truncated);
    struct Case {
        std::string url;
        HttpOutcome expected;
    };
    // The first three never get a complete reply. The last one asks for a path without a script
    // but is still answered, and so counts as Finished.
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(RefusedPort()) + "/", HttpOutcome::TransportError},
        {server.Url("/early"), HttpOutcome::TransportError},
        {server.Url("/truncated"), HttpOutcome::TransportError},
        {server.Url("/unscripted"), HttpOutcome::Finished},
    };
    // One client serves all cases, so a failed transfer must leave it fit for the next one.
    HttpClient client;
    for (const Case& c : cases) {
        std::optional<HttpResponse> response;
        client.Send(HttpRequest::Get(c.url), [&](HttpResponse& r) { response = r; });
        Frames(client).RunUntil([&] { return response.has_value(); });
        ASSERT_TRUE(response) << c.url;
        EXPECT_EQ(response->outcome, c.expected) << c.url << ": " << response->error;
        if (c.expected != HttpOutcome::Finished) {
            EXPECT_FALSE(response->error.empty()) << c.url;
        }
    }
}

TEST(HttpClient, ConnectionNeverAcceptedEndsAsAConnectTimeout) {
    // A listener whose backlog is full leaves further connection attempts unanswered.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one. After the bind, getsockname writes it
    // back into this structure, where the fillers and the request's address take it from.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::vector<int> fillers;
    // Linux still queues a connection with a backlog of 0, so a few are made first to use up the
    // room.
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, since connect on a full queue would otherwise hold up the test itself.
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        fillers.push_back(fd);
    }
    HttpClient client;
    HttpRequest request = HttpRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
    // The connect limit is far below the whole limit of 5000 ms, so the outcome tells which of the
    // two ran out.
    request.connectTimeoutMs = 200;
    request.timeoutMs = 5000;
    std::optional<HttpResponse> response;
    client.Send(request, [&](HttpResponse& r) { response = r; });
    Frames(client).RunUntil([&] { return response.has_value(); });
    // Closed before the assertions, because a failing ASSERT returns from the test at once.
    for (int fd : fillers)
        ::close(fd);
    ::close(listener);

    ASSERT_TRUE(response);
    EXPECT_EQ(response->outcome, HttpOutcome::ConnectTimeout) << response->error;
}

TEST(HttpClient, AbortEndsAsAbortedAndShutdownCallsNoHandler) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Reply silent;
    silent.behaviour = LoopbackHttpServer::Behaviour::NeverAnswer;
    server.Script("/silent", silent);
    HttpClient client;
    std::optional<HttpResponse> aborted;
    // The id returned by Send is what Abort needs to pick this transfer out of the two.
    int id = client.Send(HttpRequest::Get(server.Url("/silent")), [&](HttpResponse& r) { aborted = r; });
    bool shutdownHandlerRan = false;
    client.Send(HttpRequest::Get(server.Url("/silent")), [&](HttpResponse&) { shutdownHandlerRan = true; });
    Frames frames(client);
    // Waits until the server has both requests, so that Abort and Shutdown meet transfers that are
    // under way and not merely queued.
    frames.RunUntil([&] { return server.Requests().size() == 2; });
    client.Abort(id);
    // Pumping goes on after Abort, so the test holds whether the handler runs inside Abort or in a
    // later Pump.
    frames.RunUntil([&] { return aborted.has_value(); });
    ASSERT_TRUE(aborted);
    EXPECT_EQ(aborted->outcome, HttpOutcome::Aborted);

    client.Shutdown();
    // A pump after Shutdown must find nothing to deliver. The second handler would set its flag
    // here if its transfer had been kept.
    client.Pump();
    EXPECT_FALSE(shutdownHandlerRan);
    EXPECT_EQ(client.ActiveCount(), 0);
}

TEST(HttpClient, SendAsyncResumesTheAwaitingTask) {
    LoopbackHttpServer server;
    server.Script("/time", {200, {}, "now"});
    HttpClient client;
    std::string body;
    // The lambda captures nothing and takes all it needs as parameters. Parameters live in the
    // coroutine's frame, while captures live in the lambda object, a temporary that is gone before
    // the task resumes. The address is taken by value because server.Url's result is a temporary
    // too; client and body refer to locals that are still there when the task ends.
    Task<void> task = [](HttpClient& client, std::string url, std::string& body) -> Task<void> {
        HttpResponse response = co_await client.SendAsync(HttpRequest::Get(url));
        body = response.body;
    }(client, server.Url("/time"), body);
    // The task stays suspended at co_await until pumping completes the transfer, so this loop is
    // what drives it on.
    Frames(client).RunUntil([&] { return task.IsCompleted(); });
    EXPECT_EQ(body, "now");
}

TEST(HttpClient, BlockingGetHonoursTheSizeCapAndReadsFiles) {
    LoopbackHttpServer server;
    server.Script("/small", {200, {}, "12345"});
    server.Script("/empty", {200, {}, ""});
    // The cap is inclusive: a body of five bytes passes with a cap of 5 and fails with a cap of 4.
    EXPECT_EQ(HttpClient::GetBlocking(server.Url("/small"), 2000, 5).body, "12345");
    EXPECT_EQ(HttpClient::GetBlocking(server.Url("/small"), 2000, 4).outcome, HttpOutcome::TransportError);

    // An empty body is a valid result, so callers must go by the outcome to tell it from a
    // failure.
    HttpResponse empty = HttpClient::GetBytes(server.Url("/empty"));
    EXPECT_EQ(empty.outcome, HttpOutcome::Finished);
    EXPECT_TRUE(empty.body.empty());
    EXPECT_EQ(HttpClient::GetBytes("http://127.0.0.1:" + std::to_string(RefusedPort()) + "/").outcome,
              HttpOutcome::TransportError);

    std::string file = std::string(::testing::TempDir()) + "/http_file_read.txt";
    // The temporary stream is destroyed at the end of this statement, which writes the text out
    // before it is read back.
    std::ofstream(file) << "local";
    EXPECT_EQ(HttpClient::GetBytes("file://" + file).body, "local");
    EXPECT_EQ(HttpClient::GetBytes("file:///no/such/file").outcome, HttpOutcome::TransportError);
    Debug::SetEcho(false);
    // A folder exists but is no file. It must fail like a missing file and not come back as an
    // empty success.
    EXPECT_EQ(HttpClient::GetBytes("file://" + std::string(::testing::TempDir())).outcome, HttpOutcome::TransportError);
    Debug::SetEcho(true);
}

TEST(HttpClient, ByteGetWorksFromManyThreadsAtOnce) {
    LoopbackHttpServer server;
    server.Script("/bytes", {200, {}, std::string(100'000, 'b')});
    std::vector<std::thread> threads;
    // Atomic because four threads may raise it at the same time. They only count, and the main
    // thread checks the total.
    std::atomic<int> good{0};
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            if (HttpClient::GetBytes(server.Url("/bytes")).body.size() == 100'000) ++good;
        });
    }
    // The threads use the server and the counter by reference, so they must end before the total
    // is read and before these locals go away.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(good.load(), 4);
}

TEST(HttpClient, ThrowingHandlerIsLoggedAndOthersStillRun) {
    LoopbackHttpServer server;
    server.Script("/a", {200, {}, "a"});
    HttpClient client;
    LogCapture capture;
    Debug::SetEcho(false);
    bool first = false;
    bool second = false;
    client.Send(HttpRequest::Get(server.Url("/a")), [&](HttpResponse&) {
        // Set before the throw, so the loop below can see that this handler ran.
        first = true;
        throw std::runtime_error("handler broke");
    });
    client.Send(HttpRequest::Get(server.Url("/a")), [&](HttpResponse&) { second = true; });
    // The two transfers may end in different frames.
    Frames(client).RunUntil([&] { return first && second; });
    Debug::SetEcho(true);
    EXPECT_TRUE(second);
    EXPECT_EQ(capture.Count(LogType::Exception, "handler broke"), 1);
}

TEST(HttpClient, RedirectsFollowOnlyToWebAddresses) {
    LoopbackHttpServer server;
    // The target is a bare path, which has to be resolved against the address of the request.
    server.Script("/moved", {302, {{"Location", "/here"}}, ""});
    server.Script("/here", {200, {}, "arrived"});
    // A file address works when the caller gives it directly, as another test shows, but a server
    // must not be able to send the client to a local file.
    server.Script("/local", {302, {{"Location", "file:///etc/hostname"}}, ""});
    HttpResponse followed = HttpClient::GetBytes(server.Url("/moved"));
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.body, "arrived");
    HttpResponse refused = HttpClient::GetBytes(server.Url("/local"));
    EXPECT_EQ(refused.outcome, HttpOutcome::TransportError);
    EXPECT_TRUE(refused.body.empty());
}

TEST(HttpClient, AConnectedTransferThatReceivesNothingEndsAtItsStallLimit) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Reply silent;
    silent.behaviour = LoopbackHttpServer::Behaviour::NeverAnswer;
    server.Script("/silent", silent);
    // Held back for 100 ms, well within the 1000 ms stall limit set below, so this request must
    // not be cut off.
    server.Script("/late", {200, {}, "late", 100});
    HttpRequest request = HttpRequest::Get(server.Url("/silent"));
    // A hundred times the stall limit, so it is clear which of the two ended the transfer.
    request.timeoutMs = 30'000;
    request.stallTimeoutMs = 300;
    HttpRequest late = HttpRequest::Get(server.Url("/late"));
    late.stallTimeoutMs = 1000;

    // The same checks run through both ways of sending, since the stall limit must hold for a
    // pumped transfer and for a blocking one.
    struct Case {
        const char* what;
        std::function<HttpResponse(const HttpRequest&)> fetch;
    };
    HttpClient client;
    const Case cases[] = {
        {"pumped",
         [&](const HttpRequest& sent) {
             std::optional<HttpResponse> response;
             client.Send(sent, [&](HttpResponse& r) { response = r; });
             // 100,000 frames of at least 2 ms last over 200 seconds, so the frame limit cannot
             // run out before the request's own 30 seconds.
             Frames(client).RunUntil([&] { return response.has_value(); }, 100'000);
             // Without a response this gives a default one, so the checks below fail with a
             // message where reading an empty optional would be undefined.
             return response.value_or(HttpResponse{});
         }},
        {"blocking", [](const HttpRequest& sent) { return HttpClient::Fetch(sent); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = std::chrono::steady_clock::now();
        const HttpResponse response = c.fetch(request);
        const auto spent = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(response.outcome, HttpOutcome::RequestTimeout) << response.error;
        EXPECT_EQ(response.error, "nothing received for 300 ms");
        // Half of 30,000 ms is 15 seconds, which leaves a slow machine ample room beyond the 300
        // ms limit.
        EXPECT_LT(spent, std::chrono::milliseconds(request.timeoutMs / 2)) << "long before the whole time-out";
        EXPECT_EQ(c.fetch(late).body, "late") << "a reply that comes within the limit is taken";
    }
}

TEST(HttpClient, AReplyPastItsCapEndsAsSoonAsItPassesWithoutLengthOrWithOne) {
    // 1 << 20 is 1,048,576 bytes, the number that the error text below must show. The streamed
    // replies are 256 times as large.
    constexpr std::size_t Cap = 1 << 20;
    constexpr std::size_t Sent = std::size_t{256} << 20;
    LoopbackHttpServer server;
    LoopbackHttpServer::Reply unannounced;
    unannounced.behaviour = LoopbackHttpServer::Behaviour::Stream;
    unannounced.streamBytes = Sent;
    // Same stream, but with its length sent ahead. A client could refuse this one by its header,
    // while the other can be refused only by counting what arrives.
    LoopbackHttpServer::Reply announced = unannounced;
    announced.announceLength = true;
    server.Script("/unannounced", unannounced);
    server.Script("/announced", announced);
    server.Script("/fits", {200, {}, std::string(Cap, 'f')});

    HttpClient client;
    for (const char* path : {"/unannounced", "/announced"}) {
        SCOPED_TRACE(path);
        HttpRequest request = HttpRequest::Get(server.Url(path));
        // The pumped transfer takes its cap from the request, the blocking one below from the
        // second argument of Fetch. Both must end alike.
        request.maxBytes = Cap;
        std::optional<HttpResponse> pumped;
        client.Send(request, [&](HttpResponse& r) { pumped = r; });
        Frames(client).RunUntil([&] { return pumped.has_value(); }, 100'000);
        const HttpResponse blocking = HttpClient::Fetch(HttpRequest::Get(server.Url(path)), Cap);
        for (const HttpResponse& response : {pumped.value_or(HttpResponse{}), blocking}) {
            EXPECT_EQ(response.outcome, HttpOutcome::TransportError);
            EXPECT_EQ(response.error, "reply larger than 1048576 bytes");
            // What arrived before the cap was passed is dropped, so a caller never gets part of a
            // body along with this error.
            EXPECT_TRUE(response.body.empty());
        }
    }
    EXPECT_LT(server.StreamedBytes(), Sent) << "the client left before the replies ended";
    if (engine::test::HeapPeak::Available()) {
        // A cap that is no power of two, reached in chunks that do not add up to it.
        constexpr std::size_t OddCap = (8 << 20) + 199;
        // Reset right before the fetch, so the rise leaves out the peaks of the transfers above.
        engine::test::HeapPeak::Reset();
        EXPECT_EQ(HttpClient::Fetch(HttpRequest::Get(server.Url("/unannounced")), OddCap).outcome,
                  HttpOutcome::TransportError);
        // The cap is 8,388,807 bytes, so the limit is 16,777,614. A buffer that doubles would go
        // from 8 to 16 MiB just before the cap and hold both blocks while copying, 24 MiB in all,
        // and so fail this check.
        EXPECT_LT(engine::test::HeapPeak::Rise(), static_cast<std::int64_t>(2 * OddCap)) << "buffered about the cap";
    }
    // The counterpart to the refusals above: Cap bytes against a cap of Cap must pass, here with
    // the cap taken from the request by the blocking call.
    HttpRequest fits = HttpRequest::Get(server.Url("/fits"));
    fits.maxBytes = Cap;
    EXPECT_EQ(HttpClient::Fetch(fits).body.size(), Cap) << "a reply of exactly the cap is taken";
}

} // namespace engine_net_HttpClientTest
