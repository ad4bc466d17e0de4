/*
 * Keeps an IPv4 or IPv6 address in one sockaddr_storage, whose family field decides how the bytes
 * are read back. Parse fills the matching structure and copies it in; port() and ToString() cast
 * the storage back by family.
 */
#include "engine/net/SocketAddress.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>

namespace engine {

SocketAddress::SocketAddress(const sockaddr* address, socklen_t size) : length(size) {
    std::memcpy(&storage, address, std::min<std::size_t>(size, sizeof(storage)));
}

std::optional<SocketAddress> SocketAddress::Parse(const std::string& ip, int port) {
    sockaddr_in v4{};
    // inet_pton gives 1 only for a valid numeric address of its family: "::1" fails here and is
    // taken as IPv6 below, while a host name fails both.
    if (::inet_pton(AF_INET, ip.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(static_cast<uint16_t>(port));
        return SocketAddress(reinterpret_cast<sockaddr*>(&v4), sizeof(v4));
    }
    sockaddr_in6 v6{};
    if (::inet_pton(AF_INET6, ip.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(static_cast<uint16_t>(port));
        return SocketAddress(reinterpret_cast<sockaddr*>(&v6), sizeof(v6));
    }
    return std::nullopt;
}

int SocketAddress::port() const {
    if (family() == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in*>(&storage)->sin_port);
    if (family() == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6*>(&storage)->sin6_port);
    // A default-constructed address has neither family, so its port is 0 and its text empty.
    return 0;
}

std::string SocketAddress::ToString() const {
    char text[INET6_ADDRSTRLEN] = {};
    if (family() == AF_INET) {
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&storage)->sin_addr, text, sizeof(text));
    } else if (family() == AF_INET6) {
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&storage)->sin6_addr, text, sizeof(text));
    }
    return text;
}

} // namespace engine
