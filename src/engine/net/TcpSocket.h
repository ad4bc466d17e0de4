#pragma once

#include "engine/net/Socket.h"
#include "engine/net/SocketAddress.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A stream socket to one peer, with a connect time-out and send and receive time-outs.
class TcpSocket : public Socket {
public:
    bool Connect(const SocketAddress& peer, int timeoutMs);
    void SetTimeouts(int sendMs, int receiveMs);
    bool SendAll(std::string_view bytes);
    // Everything the peer sends until it closes; none on a time-out between reads or an error.
    std::optional<std::string> ReceiveUntilClosed();

private:
    int sendTimeoutMs = -1;
    int receiveTimeoutMs = -1;
};

} // namespace engine
