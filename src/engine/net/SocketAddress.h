#pragma once

#include <optional>
#include <string>
#include <sys/socket.h>

namespace engine {

// An IPv4 or IPv6 address with a port.
class SocketAddress {
public:
    SocketAddress() = default;
    SocketAddress(const sockaddr* address, socklen_t length);

    // A numeric address ("127.0.0.1", "::1"); none for anything else.
    static std::optional<SocketAddress> Parse(const std::string& ip, int port);

    int family() const { return storage.ss_family; }
    int port() const;
    // The numeric address without the port.
    std::string ToString() const;

    const sockaddr* data() const { return reinterpret_cast<const sockaddr*>(&storage); }
    socklen_t size() const { return length; }

private:
    sockaddr_storage storage{};
    socklen_t length = 0;
};

} // namespace engine
