/*
 * Answers UDP datagrams on loopback from a queue of prepared replies, on a thread of its own. The
 * constructor opens the stop pipe and both sockets before it starts that thread, so the loop finds
 * them ready. Test and loop share the queue, the request count and the last request under one
 * mutex. A byte in the pipe ends the loop, and the destructor joins the thread before closing the
 * descriptors it polls.
 */
#include "support/LoopbackSntpResponder.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::test {
namespace {

int BoundUdp(int* port) {
    int socketFd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port in the address is still 0, so bind lets the system pick one, and getsockname writes
    // the pick back for the caller.
    if (socketFd < 0 || ::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error(std::string("LoopbackSntpResponder: cannot bind: ") + std::strerror(errno));
    }
    if (port) *port = ntohs(address.sin_port);
    return socketFd;
}

// Works from the last byte back: 0x01020304 at 40 puts 04 in byte 43 and 01 in byte 40. All four
// bytes must already exist.
void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 3; i >= 0; --i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value & 0xff);
        value >>= 8;
    }
}

} // namespace

LoopbackSntpResponder::LoopbackSntpResponder() {
    if (::pipe2(stopPipe, O_CLOEXEC) != 0) throw std::runtime_error("LoopbackSntpResponder: pipe failed");
    fd = BoundUdp(&boundPort);
    otherFd = BoundUdp(nullptr);
    loop = std::thread([this] { Loop(); });
}

LoopbackSntpResponder::~LoopbackSntpResponder() {
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(stopPipe[1], &byte, 1);
    loop.join();
    for (int open : {fd, otherFd, stopPipe[0], stopPipe[1]})
        ::close(open);
}

std::string LoopbackSntpResponder::ServerReply(std::uint32_t seconds, std::uint32_t fraction, int mode, int stratum) {
    std::string bytes(48, '\0');
    // With mode 4 this is 24 | 4 = 0x1C; a mode above 7 keeps just its low three bits.
    bytes[0] = static_cast<char>((3 << 3) | (mode & 0x07));
    bytes[1] = static_cast<char>(stratum);
    PutBigEndian(bytes, 40, seconds);
    PutBigEndian(bytes, 44, fraction);
    return bytes;
}

void LoopbackSntpResponder::Script(Reply reply) {
    std::lock_guard lock(mutex);
    script.push_back(std::move(reply));
}

void LoopbackSntpResponder::Rescript(std::vector<Reply> replies) {
    std::lock_guard lock(mutex);
    script.assign(replies.begin(), replies.end());
}

int LoopbackSntpResponder::RequestCount() const {
    std::lock_guard lock(mutex);
    return requestCount;
}

std::string LoopbackSntpResponder::LastRequest() const {
    std::lock_guard lock(mutex);
    return lastRequest;
}

void LoopbackSntpResponder::Loop() {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
    for (;;) {
        int n = ::poll(fds, 2, -1);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || (fds[1].revents & POLLIN)) return;
        char buffer[512];
        sockaddr_in from{};
        socklen_t length = sizeof(from);
        ssize_t received = ::recvfrom(fd, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (received < 0) continue;
        Reply reply;
        {
            std::lock_guard lock(mutex);
            // Counted before the reply goes out, so a client that has its answer also finds its
            // request in the count.
            ++requestCount;
            lastRequest.assign(buffer, static_cast<std::size_t>(received));
            if (!script.empty()) {
                reply = script.front();
                // With A and B queued, requests get A, B, B; if C is then added, B goes out once
                // more before C.
                if (script.size() > 1) script.pop_front();
            } else {
                reply.silent = true;
            }
        }
        if (reply.silent) continue;
        ::sendto(reply.fromOtherPort ? otherFd : fd, reply.bytes.data(), reply.bytes.size(), 0,
                 reinterpret_cast<sockaddr*>(&from), length);
    }
}

} // namespace engine::test
