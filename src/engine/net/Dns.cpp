/*
 * Resolves a host name to socket addresses with getaddrinfo, logging a failure and returning an
 * empty list.
 */
#include "engine/net/Dns.h"

#include "engine/core/Debug.h"

#include <netdb.h>

namespace engine {

std::vector<SocketAddress> Dns::Resolve(const std::string& host, int port, AddressFamily family) {
    addrinfo hints{};
    hints.ai_family = family == AddressFamily::IPv4 ? AF_INET : family == AddressFamily::IPv6 ? AF_INET6 : AF_UNSPEC;
    // One entry per address rather than one per socket type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // getaddrinfo takes the port as text and writes it into each address, so 443 is passed as
    // "443".
    std::string service = std::to_string(port);
    int status = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    std::vector<SocketAddress> addresses;
    if (status != 0) {
        Debug::LogWarning("DNS lookup of " + host + " failed: " + ::gai_strerror(status));
        return addresses;
    }
    // The entries belong to getaddrinfo's list, so they are read before it is freed.
    for (addrinfo* entry = found; entry; entry = entry->ai_next) addresses.emplace_back(entry->ai_addr, entry->ai_addrlen);
    ::freeaddrinfo(found);
    return addresses;
}

} // namespace engine
