/*
 * Owns one descriptor for the socket classes built on it: Open replaces it, Wait blocks on it with
 * poll, and a failed Open or Wait leaves its reason in lastError. A negative fd means no socket,
 * so closing twice or destroying a moved-from object does nothing.
 */
#include "engine/net/Socket.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace engine {

Socket::~Socket() { Close(); }

Socket::Socket(Socket&& other) noexcept : fd(std::exchange(other.fd, -1)), lastError(std::move(other.lastError)) {}

Socket& Socket::operator=(Socket&& other) noexcept {
    if (this != &other) {
        Close();
        fd = std::exchange(other.fd, -1);
        lastError = std::move(other.lastError);
    }
    return *this;
}

void Socket::Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

bool Socket::Open(int family, int type) {
    Close();
    fd = ::socket(family, type | SOCK_CLOEXEC, 0);
    return fd >= 0 || Fail("socket");
}

bool Socket::Wait(bool forWrite, int timeoutMs, const char* what) {
    pollfd entry{fd, static_cast<short>(forWrite ? POLLOUT : POLLIN), 0};
    for (;;) {
        int n = ::poll(&entry, 1, timeoutMs);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Fail(what);
        if (n == 0) {
            lastError = std::string(what) + ": timed out";
            return false;
        }
        // An error or hang-up also wakes poll, so true does not promise that the next call
        // succeeds.
        return true;
    }
}

bool Socket::Fail(const std::string& what) {
    lastError = what + ": " + std::strerror(errno);
    return false;
}

} // namespace engine
