#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

// A TCP daytime responder on 127.0.0.1 and a port the system picks: each connection gets the next
// scripted reply (the last one repeats) and is then closed, unless the reply keeps it open, in
// which case the text is sent and the connection stays until the client leaves. The destructor
// stops every connection and joins its threads.
class LoopbackDaytimeResponder {
public:
    struct Reply {
        std::string text;
        bool keepOpen = false;
        // Sent again and again (every 50 ms) while the client stays: a stream that never ends.
        bool repeat = false;
    };

    LoopbackDaytimeResponder();
    ~LoopbackDaytimeResponder();
    LoopbackDaytimeResponder(const LoopbackDaytimeResponder&) = delete;
    LoopbackDaytimeResponder& operator=(const LoopbackDaytimeResponder&) = delete;

    int port() const { return boundPort; }
    void Script(Reply reply);
    int ConnectionCount() const;

    // A NIST daytime line ("\nJJJJJ YY-MM-DD HH:MM:SS TT L H msADV UTC(NIST) *\n").
    static std::string NistLine(int julianDay, int year, int month, int day, int hour, int minute, int second);

private:
    void AcceptLoop();
    void Serve(int connection);
    bool WaitReadable(int socket, int timeoutMs);

    int listenFd = -1;
    int stopPipe[2] = {-1, -1};
    int boundPort = 0;
    mutable std::mutex mutex;
    std::deque<Reply> script;
    int connectionCount = 0;
    std::vector<std::thread> connections;
    std::thread acceptor;
};

} // namespace engine::test
