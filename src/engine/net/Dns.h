#pragma once

#include "engine/net/SocketAddress.h"

#include <string>
#include <vector>

namespace engine {

enum class AddressFamily { Any, IPv4, IPv6 };

// Name lookup through the system resolver (getaddrinfo). Blocking: call it off the main thread.
class Dns {
public:
    // The addresses of `host` with `port`, in the resolver's order; empty when the lookup fails
    // (the failure is logged with the host).
    static std::vector<SocketAddress> Resolve(const std::string& host, int port, AddressFamily family = AddressFamily::Any);
};

} // namespace engine
