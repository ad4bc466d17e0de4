/*
 * Checks name lookup and the UDP and TCP sockets against plain system sockets on the loopback
 * interface. A peer is bound to a port the system picks, the engine's socket connects to that
 * port, and where an answer is needed a thread plays the peer. Failures are expected as an empty
 * result or false, with the reason in error().
 */
#include "LoopbackSocket.h"
#include "engine/net/Dns.h"
#include "engine/net/TcpSocket.h"
#include "engine/net/UdpSocket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace engine_net_SocketTest {

using namespace engine;
using engine::test::BoundLoopback;
using engine::test::RefusedPort;

TEST(Dns, ResolvesNumericAndLocalNames) {
    auto numeric = Dns::Resolve("127.0.0.1", 123, AddressFamily::IPv4);
    ASSERT_FALSE(numeric.empty());
    EXPECT_EQ(numeric[0].ToString(), "127.0.0.1");
    EXPECT_EQ(numeric[0].port(), 123);
    auto local = Dns::Resolve("localhost", 13, AddressFamily::IPv4);
    ASSERT_FALSE(local.empty());
    EXPECT_EQ(local[0].family(), AF_INET);
}

// The top-level domain "invalid" is reserved and never registered, so the lookup has to fail.
TEST(Dns, UnknownNameGivesNoAddress) { EXPECT_TRUE(Dns::Resolve("no-such-host.invalid", 80).empty()); }

TEST(UdpSocket, SendsAndReceivesOneDatagram) {
    int port = 0;
    int peer = BoundLoopback(SOCK_DGRAM, &port);
    std::thread echo([peer] {
        char buffer[64];
        sockaddr_in from{};
        // Length goes in as the room in from and comes back as the size of the sender's address,
        // which sendto needs to answer the same socket.
        socklen_t length = sizeof(from);
        ssize_t n = ::recvfrom(peer, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (n > 0) ::sendto(peer, "reply", 5, 0, reinterpret_cast<sockaddr*>(&from), length);
    });
    UdpSocket socket;
    ASSERT_TRUE(socket.Connect(*SocketAddress::Parse("127.0.0.1", port)));
    std::string request(48, '\0');
    request[0] = 0x1B;
    ASSERT_TRUE(socket.Send(request));
    // 48 is only an upper limit: the reply is 5 bytes long, and the string must hold just those 5.
    auto reply = socket.Receive(48, 5000);
    // The thread has to be done with peer before the descriptor is closed.
    echo.join();
    ::close(peer);
    ASSERT_TRUE(reply);
    EXPECT_EQ(*reply, "reply");
}

TEST(UdpSocket, ReceiveTimesOutWithoutAReply) {
    int port = 0;
    // The peer is bound but never writes, so the wait can end only through its limit of 50.
    int peer = BoundLoopback(SOCK_DGRAM, &port);
    UdpSocket socket;
    ASSERT_TRUE(socket.Connect(*SocketAddress::Parse("127.0.0.1", port)));
    EXPECT_FALSE(socket.Receive(48, 50).has_value());
    EXPECT_NE(socket.error().find("timed out"), std::string::npos);
    ::close(peer);
}

TEST(TcpSocket, ReadsUntilThePeerCloses) {
    int port = 0;
    int listener = BoundLoopback(SOCK_STREAM, &port);
    ::listen(listener, 1);
    // The listener is already listening before the thread starts, so the connect below succeeds
    // even if it comes before accept.
    std::thread server([listener] {
        int client = ::accept(listener, nullptr, nullptr);
        ::send(client, "daytime line\n", 13, 0);
        ::close(client);
    });
    TcpSocket socket;
    ASSERT_TRUE(socket.Connect(*SocketAddress::Parse("127.0.0.1", port), 2000)) << socket.error();
    socket.SetTimeouts(2000, 2000);
    // The 13 bytes alone do not end this call; the peer's close does.
    auto text = socket.ReceiveUntilClosed();
    server.join();
    ::close(listener);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "daytime line\n");
}

TEST(TcpSocket, RefusedConnectionAndSilentPeerFail) {
    TcpSocket refused;
    EXPECT_FALSE(refused.Connect(*SocketAddress::Parse("127.0.0.1", RefusedPort()), 2000));
    EXPECT_FALSE(refused.error().empty());

    int port = 0;
    int listener = BoundLoopback(SOCK_STREAM, &port);
    ::listen(listener, 1);
    // Nobody accepts this connection. The system completes it from the listen queue, so Connect
    // succeeds, and then neither data nor a close arrives and the read must give up.
    TcpSocket silent;
    ASSERT_TRUE(silent.Connect(*SocketAddress::Parse("127.0.0.1", port), 2000));
    silent.SetTimeouts(50, 50);
    EXPECT_FALSE(silent.ReceiveUntilClosed().has_value());
    ::close(listener);
}

} // namespace engine_net_SocketTest
