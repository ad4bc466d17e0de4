#pragma once

#include "engine/net/Socket.h"
#include "engine/net/SocketAddress.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A datagram socket connected to one peer.
class UdpSocket : public Socket {
public:
    bool Connect(const SocketAddress& peer);
    bool Send(std::string_view datagram);
    // One datagram of at most `maxBytes`; none on time-out or error.
    std::optional<std::string> Receive(std::size_t maxBytes, int timeoutMs);
};

} // namespace engine
