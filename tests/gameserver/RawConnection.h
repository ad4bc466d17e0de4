#pragma once

// One TCP connection to a server on loopback, written and read by hand: how the server tests send
// what the game's client never would.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace gameserver::test {

class RawConnection {
public:
    explicit RawConnection(std::uint16_t port) : fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        connected = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawConnection() {
        if (fd >= 0) ::close(fd);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Send(std::string_view bytes) const {
        return connected && ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Everything the server sends until it closes, or until `waitMs` pass without a byte.
    std::string Read(int waitMs) const {
        std::string got;
        char chunk[4096];
        pollfd wait{fd, POLLIN, 0};
        while (connected && ::poll(&wait, 1, waitMs) > 0) {
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            got.append(chunk, static_cast<std::size_t>(n));
        }
        return got;
    }
    // The server has closed its end (or never took the connection).
    bool ClosedByServer() const {
        if (!connected) return true;
        pollfd wait{fd, POLLIN | POLLRDHUP, 0};
        if (::poll(&wait, 1, 0) <= 0) return false;
        char byte;
        return (wait.revents & (POLLRDHUP | POLLHUP | POLLERR)) || ::recv(fd, &byte, 1, MSG_PEEK) <= 0;
    }

private:
    int fd;
    bool connected = false;
};

} // namespace gameserver::test
