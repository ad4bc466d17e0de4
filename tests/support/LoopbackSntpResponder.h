#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

// A UDP responder for SNTP queries on 127.0.0.1 and a port the system picks. Each datagram it gets
// is answered with the next scripted reply (the last one repeats); a reply may be sent from another
// socket (another source port), or not at all. The destructor stops it and joins its thread.
class LoopbackSntpResponder {
public:
    struct Reply {
        std::string bytes;
        bool silent = false;
        // Sent from a second socket, so it comes from a port the client did not query.
        bool fromOtherPort = false;
    };

    LoopbackSntpResponder();
    ~LoopbackSntpResponder();
    LoopbackSntpResponder(const LoopbackSntpResponder&) = delete;
    LoopbackSntpResponder& operator=(const LoopbackSntpResponder&) = delete;

    int port() const { return boundPort; }
    // Appends a reply; Rescript replaces the replies not yet sent.
    void Script(Reply reply);
    void Rescript(std::vector<Reply> replies);
    int RequestCount() const;
    std::string LastRequest() const;

    // A 48-byte server reply: leap 0, version 3, the mode and stratum given, and the transmit time
    // (seconds since 1900 and the 2^-32 s fraction) in bytes 40 to 47.
    static std::string ServerReply(std::uint32_t seconds, std::uint32_t fraction, int mode = 4, int stratum = 2);

private:
    void Loop();

    int fd = -1;
    int otherFd = -1;
    int stopPipe[2] = {-1, -1};
    int boundPort = 0;
    mutable std::mutex mutex;
    std::deque<Reply> script;
    int requestCount = 0;
    std::string lastRequest;
    std::thread loop;
};

} // namespace engine::test
