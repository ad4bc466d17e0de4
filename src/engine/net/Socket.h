#pragma once

#include <string>

namespace engine {

// A POSIX socket descriptor, closed with its owner. Operations report failure by return value;
// error() then says what went wrong. Blocking with time-outs: use from worker threads.
class Socket {
public:
    Socket() = default;
    ~Socket();
    Socket(Socket&& other) noexcept;
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    bool isOpen() const { return fd >= 0; }
    void Close();
    const std::string& error() const { return lastError; }

protected:
    bool Open(int family, int type);
    // Waits until the socket is readable (or writable); false on time-out or error.
    bool Wait(bool forWrite, int timeoutMs, const char* what);
    bool Fail(const std::string& what);

    int fd = -1;
    std::string lastError;
};

} // namespace engine
