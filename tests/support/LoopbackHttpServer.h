#pragma once

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine::test {

// A small HTTP/1.1 server for tests, on 127.0.0.1 and a port the system picks. Each path answers
// from a script; unscripted paths answer 404. Every request is recorded. One request per
// connection ("Connection: close"). The destructor stops every connection, including those told
// never to answer, and joins its threads.
class LoopbackHttpServer {
public:
    enum class Behaviour {
        Answer,       // status, headers and body after the delay
        CloseEarly,   // read the request, then close without a byte of reply
        TruncateBody, // announce the whole body, send half of it, close
        NeverAnswer,  // read the request and stay silent until the server stops
        Stream,       // status and headers, then `streamBytes` bytes of body made on the fly (no
                      // Content-Length unless `announceLength`), until sent or the client leaves
    };

    struct Reply {
        int status = 200;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        int delayMs = 0;
        Behaviour behaviour = Behaviour::Answer;
        std::size_t streamBytes = 0;
        bool announceLength = false;
    };

    struct Request {
        std::string method;
        std::string path;
        std::vector<std::pair<std::string, std::string>> headers; // names in lower case
        std::string body;
        // The first header of that name (any case); none when absent.
        std::optional<std::string> Header(std::string name) const;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return boundPort; }
    // "http://127.0.0.1:<port><path>"
    std::string Url(const std::string& path) const;

    void Script(const std::string& path, Reply reply);
    // Replies in turn to the path's requests, the last one to every later request.
    void ScriptSequence(const std::string& path, std::vector<Reply> replies);

    std::vector<Request> Requests() const;
    // The most requests that were being answered at the same moment.
    int MaxInFlight() const;
    // Body bytes the streamed replies have handed to the network so far.
    std::size_t StreamedBytes() const;

private:
    void AcceptLoop();
    void Serve(int fd);
    bool WaitReadable(int fd);
    bool WaitWritable(int fd);
    void StreamBody(int fd, std::size_t bytes);
    bool SleepUnlessStopped(int ms);
    Reply ReplyFor(const std::string& path);

    int listenFd = -1;
    int stopPipe[2] = {-1, -1};
    int boundPort = 0;
    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::map<std::string, std::vector<Reply>> script; // replies still to give, in order
    std::vector<Request> requests;
    int inFlight = 0;
    int maxInFlight = 0;
    std::size_t streamedBytes = 0;
    std::vector<std::thread> connections;
    std::thread acceptor;
};

} // namespace engine::test
