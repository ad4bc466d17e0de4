#pragma once

#include "engine/net/Dns.h"
#include "engine/net/SocketAddress.h"

#include <optional>
#include <string>

namespace KesUtil::ServerTime {

// Name lookup for the network-time clients, bounded by their time-out: a numeric address is used
// as given; a lookup still running after timeoutMs fails the query (it ends on its own thread).
class HostLookup {
public:
    static std::optional<engine::SocketAddress> First(const std::string& host, int port, engine::AddressFamily family,
                                                      int timeoutMs);
};

} // namespace KesUtil::ServerTime
