/*
 * Exchanges single datagrams with one peer. Connect sends nothing: it fixes the peer, so that Send
 * needs no address and Receive gets only that peer's datagrams.
 */
#include "engine/net/UdpSocket.h"

#include <sys/socket.h>

namespace engine {

bool UdpSocket::Connect(const SocketAddress& peer) {
    if (!Open(peer.family(), SOCK_DGRAM)) return false;
    return ::connect(fd, peer.data(), peer.size()) == 0 || Fail("connect");
}

bool UdpSocket::Send(std::string_view datagram) {
    ssize_t sent = ::send(fd, datagram.data(), datagram.size(), MSG_NOSIGNAL);
    if (sent < 0) return Fail("send");
    if (static_cast<std::size_t>(sent) != datagram.size()) {
        lastError = "send: datagram cut short";
        return false;
    }
    return true;
}

std::optional<std::string> UdpSocket::Receive(std::size_t maxBytes, int timeoutMs) {
    if (!Wait(false, timeoutMs, "receive")) return std::nullopt;
    std::string datagram(maxBytes, '\0');
    ssize_t received = ::recv(fd, datagram.data(), datagram.size(), 0);
    if (received < 0) {
        Fail("receive");
        return std::nullopt;
    }
    // Shrinks the buffer to what arrived. An empty datagram gives an empty string, which differs
    // from the nullopt of a time-out or error.
    datagram.resize(static_cast<std::size_t>(received));
    return datagram;
}

} // namespace engine
