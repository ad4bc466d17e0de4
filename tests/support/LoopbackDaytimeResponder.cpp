/*
 * Answers TCP connections on the loopback address with scripted text, using one thread to accept
 * and one more for each connection. The mutex guards the script, the count and the list of
 * threads. The read end of the stop pipe is part of each poll, so one byte written to it wakes the
 * waiting threads. Replies belong in the script before the client connects, because Serve picks
 * its reply at once.
 */
#include "support/LoopbackDaytimeResponder.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::test {

LoopbackDaytimeResponder::LoopbackDaytimeResponder() {
    if (::pipe2(stopPipe, O_CLOEXEC) != 0) throw std::runtime_error("LoopbackDaytimeResponder: pipe failed");
    listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port was left at zero, so the system chooses a free one and getsockname reads it back.
    // The socket already listens when the constructor returns, so a client can connect straight
    // away.
    if (listenFd < 0 || ::bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listenFd, 16) != 0 || ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error(std::string("LoopbackDaytimeResponder: cannot listen: ") + std::strerror(errno));
    }
    boundPort = ntohs(address.sin_port);
    acceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackDaytimeResponder::~LoopbackDaytimeResponder() {
    char byte = 1;
    // Nobody reads this byte, so the pipe stays readable and stops all the threads that poll it,
    // not just the first.
    [[maybe_unused]] ssize_t ignored = ::write(stopPipe[1], &byte, 1);
    // The acceptor goes first: once it has ended, nothing adds to `connections` and the list can
    // be walked without the lock. The descriptors are closed last because the threads poll them.
    acceptor.join();
    for (auto& connection : connections)
        connection.join();
    for (int open : {listenFd, stopPipe[0], stopPipe[1]})
        ::close(open);
}

std::string LoopbackDaytimeResponder::NistLine(int julianDay, int year, int month, int day, int hour, int minute,
                                               int second) {
    char line[64];
    // The widths are minimums, so the year is passed as two digits: 60310, 24, 1, 1, 0, 0, 0 gives
    // "60310 24-01-01 00:00:00".
    std::snprintf(line, sizeof(line), "\n%05d %02d-%02d-%02d %02d:%02d:%02d 00 0 0 123.4 UTC(NIST) *\n", julianDay,
                  year, month, day, hour, minute, second);
    return line;
}

void LoopbackDaytimeResponder::Script(Reply reply) {
    std::lock_guard lock(mutex);
    script.push_back(std::move(reply));
}

int LoopbackDaytimeResponder::ConnectionCount() const {
    std::lock_guard lock(mutex);
    return connectionCount;
}

// Waits for data on `socket` (or the stop signal) at most timeoutMs (-1: no limit); false when the
// responder stops or the wait ran out.
bool LoopbackDaytimeResponder::WaitReadable(int socket, int timeoutMs) {
    pollfd fds[2] = {{socket, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
    for (;;) {
        int n = ::poll(fds, 2, timeoutMs);
        if (n < 0 && errno == EINTR) continue;
        // A stop wins over data that is ready at the same moment. A hangup or error on the socket
        // counts as readable, and the call that follows finds out.
        if (n <= 0 || (fds[1].revents & POLLIN)) return false;
        return true;
    }
}

void LoopbackDaytimeResponder::AcceptLoop() {
    while (WaitReadable(listenFd, -1)) {
        int connection = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        // Held until the new thread is in the list, so the connection is counted before Serve can
        // take its reply.
        std::lock_guard lock(mutex);
        ++connectionCount;
        connections.emplace_back([this, connection] { Serve(connection); });
    }
}

void LoopbackDaytimeResponder::Serve(int connection) {
    Reply reply;
    {
        std::lock_guard lock(mutex);
        if (!script.empty()) {
            // Copied, not moved, because the last reply stays in the script: A then B answers A,
            // B, B. With no script the reply is empty and the connection just closes.
            reply = script.front();
            if (script.size() > 1) script.pop_front();
        }
    }
    // MSG_NOSIGNAL makes a client that has left show up as a failed send instead of a signal that
    // ends the process.
    auto send = [&] { return ::send(connection, reply.text.data(), reply.text.size(), MSG_NOSIGNAL) >= 0; };
    bool open = send();
    if (reply.repeat) {
        // Until the client leaves or sends anything, or the responder stops.
        while (open) {
            pollfd fds[2] = {{connection, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
            // The timeout is also the pause between two sends: 0 means 50 ms passed quietly and
            // the text goes out again, while any other result ends the stream.
            int n = ::poll(fds, 2, 50);
            if (n < 0 && errno == EINTR) continue;
            if (n != 0) break;
            open = send();
        }
    } else if (reply.keepOpen) {
        char byte;
        while (WaitReadable(connection, -1) && ::recv(connection, &byte, 1, 0) > 0) {
        }
    }
    ::shutdown(connection, SHUT_RDWR);
    ::close(connection);
}

} // namespace engine::test
