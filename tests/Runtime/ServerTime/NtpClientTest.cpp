/*
 * Checks the pieces of an SNTP exchange one by one (time conversion, request bytes, reply checks)
 * and then whole queries over loopback UDP. Query waits on a future for the client's callback, so
 * a test gets the answer as a return value. The network tests first make a NetworkTimeWorld, whose
 * constructor sets the port and the UTC + 9 offset that the client works with.
 */
#include "Runtime/ServerTime/NtpClient.h"

#include "Runtime/ServerTime/NetworkTimeWorld.h"

#include <gtest/gtest.h>

#include <future>

namespace Runtime_ServerTime_NtpClientTest {

using engine::DateTime;
using engine::DateTimeKind;
using engine::test::LoopbackSntpResponder;
using KesUtil::ServerTime::NtpClient;
using KesUtil::ServerTime::test::NetworkTimeWorld;

namespace {

struct Answer {
    bool success;
    DateTime time;
};

// Takes the client from the caller, who can then still read its state, such as Timeout(), after
// the answer.
Answer Query(NtpClient& client, int timeout = 1) {
    std::promise<Answer> promise;
    client.GetNetworkTime("127.0.0.1", timeout, [&](bool success, DateTime time) {
        promise.set_value({success, time});
    });
    return promise.get_future().get();
}

} // namespace

TEST(NtpClientTest, TheTransmitTimeCountsMillisecondsFrom1900) {
    // The fraction counts in units of 1/2^32 second: 0x80000000 is half of that range, hence 500
    // ms.
    EXPECT_EQ(NtpClient::FromNtpTime(1, 0x80000000u), DateTime(1900, 1, 1, 0, 0, 1, 500, DateTimeKind::Utc));
    EXPECT_EQ(NtpClient::FromNtpTime(NetworkTimeWorld::SecondsFrom1900To1970, 0),
              DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    // Only the low 32 bits, 0x11223344, are reversed; the upper half is dropped.
    EXPECT_EQ(NtpClient::SwapEndianness(0xAABBCCDD11223344ull), 0x44332211u);
    std::string request = NtpClient::Request();
    ASSERT_EQ(request.size(), 48u);
    // The low three bits of 0x1B are 3, the client mode, and the next three are version 3.
    EXPECT_EQ(request[0], 0x1B);
    EXPECT_EQ(request.find_first_not_of('\0', 1), std::string::npos);
}

TEST(NtpClientTest, OnlyAServersReplyIsBelieved) {
    struct Case {
        const char* name;
        std::string reply;
        bool believed;
    };
    const std::string good = LoopbackSntpResponder::ServerReply(1, 0x80000000u);
    // Without further arguments the reply is in server mode with an accepted stratum; the cases
    // below change one property each. Strata 1 to 15 pass, and a transmit time is missing only
    // when seconds and fraction are both 0.
    const Case cases[] = {
        {"a server's reply", good, true},
        {"longer, with extension fields", good + std::string(20, 'x'), true},
        {"47 bytes", good.substr(0, 47), false},
        {"client mode", LoopbackSntpResponder::ServerReply(1, 0, 3), false},
        {"broadcast mode", LoopbackSntpResponder::ServerReply(1, 0, 5), false},
        {"stratum 0 (kiss of death)", LoopbackSntpResponder::ServerReply(1, 0, 4, 0), false},
        {"stratum 16", LoopbackSntpResponder::ServerReply(1, 0, 4, 16), false},
        {"stratum 15", LoopbackSntpResponder::ServerReply(1, 0, 4, 15), true},
        {"no transmit time", LoopbackSntpResponder::ServerReply(0, 0), false},
        {"a fraction only", LoopbackSntpResponder::ServerReply(0, 1), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NtpClient::ReadReply(c.reply).has_value(), c.believed) << c.name;
    EXPECT_EQ(NtpClient::ReadReply(good), DateTime(1900, 1, 1, 0, 0, 1, 500, DateTimeKind::Utc));
}

TEST(NtpClientTest, AQueryGetsTheServersTimeInLocalTime) {
    NetworkTimeWorld net;
    // 07:30:02.900 UTC, which the client has to hand over as 16:30:02.900 local time.
    const DateTime network = NetworkTimeWorld::Device.AddMilliseconds(2900);
    net.sntp.Script({NetworkTimeWorld::SntpReplyFor(network)});
    NtpClient client;
    Answer answer = Query(client);
    EXPECT_TRUE(answer.success);
    EXPECT_EQ(answer.time, network.ToLocalTime());
    EXPECT_EQ(answer.time.Kind(), DateTimeKind::Local);
    EXPECT_EQ(net.sntp.LastRequest(), NtpClient::Request());
    EXPECT_EQ(client.Timeout(), 1000);
}

TEST(NtpClientTest, ABogusSilentOrForeignReplyFails) {
    NetworkTimeWorld net;
    const std::string good = NetworkTimeWorld::SntpReplyFor(NetworkTimeWorld::Device);
    // The last two carry the good bytes, so their failure comes from the delivery and not from the
    // content.
    const LoopbackSntpResponder::Reply replies[] = {
        {LoopbackSntpResponder::ServerReply(1, 0, 3)},
        {good, true},
        {good, false, true},
    };
    for (const auto& reply : replies) {
        // A fresh responder starts its count at 0, so one request means the client did not ask
        // again.
        LoopbackSntpResponder responder;
        responder.Script(reply);
        KesUtil::ServerTime::ServerTimeSettings::Current().ntpPort = responder.port();
        NtpClient client;
        const auto started = std::chrono::steady_clock::now();
        Answer answer = Query(client);
        EXPECT_FALSE(answer.success);
        EXPECT_EQ(responder.RequestCount(), 1);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3)) << "bounded by the time-out";
    }
}

} // namespace Runtime_ServerTime_NtpClientTest
