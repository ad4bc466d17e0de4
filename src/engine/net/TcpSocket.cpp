/*
 * Runs a stream socket in non-blocking mode and puts a poll before each send and receive, so that
 * the time-outs come from Wait and not from the kernel's blocking calls. Connect must succeed
 * before data can move.
 */
#include "engine/net/TcpSocket.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>

namespace engine {

bool TcpSocket::Connect(const SocketAddress& peer, int timeoutMs) {
    if (!Open(peer.family(), SOCK_STREAM | SOCK_NONBLOCK)) return false;
    if (::connect(fd, peer.data(), peer.size()) != 0) {
        if (errno != EINPROGRESS) return Fail("connect");
        if (!Wait(true, timeoutMs, "connect")) return false;
        // Writable only means that the attempt has ended; SO_ERROR holds its result, which goes
        // into errno because Fail reads it from there.
        int error = 0;
        socklen_t length = sizeof(error);
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error != 0) {
            errno = error;
            return Fail("connect");
        }
    }
    return true;
}

// Each limit holds for one wait, not for a whole transfer; the initial -1 waits without end.
void TcpSocket::SetTimeouts(int sendMs, int receiveMs) {
    sendTimeoutMs = sendMs;
    receiveTimeoutMs = receiveMs;
}

bool TcpSocket::SendAll(std::string_view bytes) {
    while (!bytes.empty()) {
        if (!Wait(true, sendTimeoutMs, "send")) return false;
        ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            return Fail("send");
        }
        // send may take only part: after 300 of 1000 bytes, the loop goes on with the remaining
        // 700.
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::optional<std::string> TcpSocket::ReceiveUntilClosed() {
    std::string received;
    char chunk[4096];
    for (;;) {
        if (!Wait(false, receiveTimeoutMs, "receive")) return std::nullopt;
        ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
        if (n == 0) return received;
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            Fail("receive");
            return std::nullopt;
        }
        received.append(chunk, static_cast<std::size_t>(n));
    }
}

} // namespace engine
