#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::test {

// A loopback socket of `type` bound to a port the system picks.
inline int BoundLoopback(int type, int* port) {
    int fd = ::socket(AF_INET, type, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    *port = ntohs(address.sin_port);
    return fd;
}

// A port on which nothing listens: bound, then closed.
inline int RefusedPort() {
    int port = 0;
    ::close(BoundLoopback(SOCK_STREAM, &port));
    return port;
}

} // namespace engine::test
