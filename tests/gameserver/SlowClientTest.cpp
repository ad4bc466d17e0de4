// Clients that send slowly, hold many connections or frame their requests badly, over raw
// sockets on loopback: the server keeps answering everyone else.
#include "RawConnection.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace gameserver::test::gameserver_SlowClientTest {
namespace {

// 300 clients each send the start of a request and then one byte every 200 ms, far inside the
// idle time-out. The request deadline (1 s here) closes each of them, however steadily they
// trickle, and 90 ordinary requests made meanwhile are all answered.
TEST(SlowClientTest, TricklingClientsAreClosedAtTheDeadlineAndEveryNormalRequestIsAnswered) {
    constexpr int Tricklers = 300;
    constexpr int NormalRequests = 90;
    TestServer test;
    test.RestartWith([](GameServerOptions& options) {
        options.requestDeadlineSeconds = 1;
        options.connectionsPerAddress = Tricklers + 50;
    });
    const std::uint16_t port = test.server().port();
    std::vector<std::unique_ptr<RawConnection>> tricklers;
    for (int i = 0; i < Tricklers; ++i) {
        tricklers.push_back(std::make_unique<RawConnection>(port));
        tricklers.back()->Send("POST /user/setMoney HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
    }
    std::atomic<bool> normalDone{false};
    std::vector<bool> closed(Tricklers, false);
    // Trickles until every trickler was closed and the normal requests are done, 60 s at most.
    std::thread trickle([&] {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int open = Tricklers;
        while ((open > 0 || !normalDone) && std::chrono::steady_clock::now() < giveUp) {
            for (int i = 0; i < Tricklers; ++i) {
                if (closed[i]) continue;
                if (tricklers[i]->ClosedByServer() || !tricklers[i]->Send("a")) {
                    closed[i] = true;
                    --open;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    int answered = 0;
    const std::string token = test.Guest();
    for (int i = 0; i < NormalRequests; ++i)
        answered += test.Call(NetWorkURLType::Get_Moneys, {}, token).Ok();
    normalDone = true;
    trickle.join();
    EXPECT_EQ(answered, NormalRequests);
    EXPECT_EQ(std::count(closed.begin(), closed.end(), true), Tricklers) << "each closed at its deadline";
}

TEST(SlowClientTest, OneAddressHoldsAtMostItsNumberOfConnections) {
    TestServer test;
    test.RestartWith([](GameServerOptions& options) { options.connectionsPerAddress = 4; });
    const std::uint16_t port = test.server().port();
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 4; ++i)
        held.push_back(std::make_unique<RawConnection>(port));
    // Sent, so the server has taken each one before the next request comes.
    for (const auto& connection : held)
        connection->Send("GET ");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(test.Call(NetWorkURLType::Get_SeverStatus).statusCode, -1) << "a fifth connection is refused";
    held.pop_back();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(test.Call(NetWorkURLType::Get_SeverStatus).Ok()) << "a place is free again";
}

// A JSON body followed by a NUL and more bytes, and a request with two different Content-Length
// headers, are malformed: 400, and nothing changes.
TEST(SlowClientTest, ABodyWithANulAndTwoDifferentLengthsAreRefusedAsMalformed) {
    TestServer test;
    const std::string token = test.Guest();
    const std::string before = test.Call(NetWorkURLType::Get_Moneys, {}, token).text;

    const std::string hidden = std::string(R"({"gold":1,"vel":1})") + '\0' + "garbage";
    const TestServer::Reply nul = test.Raw("POST", "/user/setMoney", hidden, token);
    EXPECT_EQ(nul.statusCode, 400) << nul.text;

    const std::string body = R"({"gold":1,"vel":1})";
    RawConnection twoLengths(test.server().port());
    twoLengths.Send("POST /user/setMoney HTTP/1.1\r\nHost: 127.0.0.1\r\nauthorization: " + token +
                    "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                    "\r\nContent-Length: 5\r\n\r\n" + body);
    const std::string reply = twoLengths.Read(5000);
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 400")) << reply;
    EXPECT_NE(reply.find(R"({"statusCode":400})"), std::string::npos) << reply;
    EXPECT_TRUE(twoLengths.ClosedByServer()) << "what follows cannot be read as a request";

    EXPECT_EQ(test.Call(NetWorkURLType::Get_Moneys, {}, token).text, before);
}

} // namespace
} // namespace gameserver::test::gameserver_SlowClientTest
