#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

struct MHD_Connection;
struct MHD_Daemon;

namespace gameserver {

struct MicroHttpdLibrary;

// One request as the server hands it on: the body is read on every method, GET included, since
// the game's protocol sends GET bodies.
struct HttpExchange {
    std::string method;
    std::string path;
    std::optional<std::string> authorization;
    std::string body;
    // The body was longer than the server accepts; `body` holds nothing of it then.
    bool bodyTooLarge = false;
    // Two Content-Length headers disagree: no body was read, and the connection closes after the
    // answer.
    bool conflictingLengths = false;
};

struct HttpAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

// An HTTP/1.1 server on libmicrohttpd: a fixed pool of threads over the library's event loop,
// keep-alive, request bodies on every method. Every request goes to the handler on one of the
// pool's threads, so the handler must be thread-safe.
//
// Slow clients cannot hold it: a connection idle for the idle time-out is closed; one that has not
// delivered a whole request (headers and body) within the request deadline of its opening or of
// its last answer is closed however steadily it trickles bytes; and one address holds at most the
// per-address number of connections. A request with two different Content-Length headers goes
// to the handler marked so, without its body, and its connection closes after the answer. The destructor stops
// accepting, ends every connection and joins the threads.
//
// A server made held listens and accepts at once but keeps every request waiting, unanswered, until
// Serve is called: its owner can open the socket while the rest of what the handler needs is still
// being made. Requests still waiting when a held server is destroyed are closed unanswered.
class HttpServer {
public:
    using Handler = std::function<HttpAnswer(const HttpExchange&)>;

    struct Settings {
        // A numeric IPv4 address.
        std::string host = "127.0.0.1";
        // 0 lets the system pick a free port.
        std::uint16_t port = 0;
        std::size_t maxBodyBytes = 64 * 1024;
        unsigned connectionLimit = 1024;
        unsigned connectionsPerAddress = 32;
        unsigned threads = 8;
        // Seconds an idle connection is kept open.
        unsigned idleTimeout = 30;
        // Seconds a whole request may take to arrive.
        unsigned requestDeadline = 10;
        // Requests wait for Serve before they reach the handler.
        bool held = false;
    };

    // Throws std::runtime_error when the address is not numeric, the port cannot be bound or the
    // library cannot be opened (MicroHttpdLibrary).
    HttpServer(const Settings& settings, Handler handler);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    std::uint16_t port() const { return boundPort; }
    // Lets the requests of a held server through to the handler, those waiting first.
    void Serve();

private:
    // The library's callbacks (in the source file).
    friend struct HttpServerCallbacks;

    // A connection waiting for its request: its socket and when the request is due.
    struct Pending {
        int socket;
        std::optional<std::chrono::steady_clock::time_point> due;
    };
    void Watch(MHD_Connection* connection, int socket);
    void Forget(MHD_Connection* connection);
    // The request is whole and being answered / has been answered: the deadline stops / starts again.
    void Received(MHD_Connection* connection);
    void Answered(MHD_Connection* connection);
    void CloseLateConnections();
    // Waits while the server is held; false when it stops instead of serving.
    bool AwaitServing();

    Settings settings;
    Handler handler;
    const MicroHttpdLibrary& mhd;
    MHD_Daemon* daemon = nullptr;
    std::uint16_t boundPort = 0;

    std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    std::condition_variable released;
    // Changed under the mutex; read without it once set.
    std::atomic<bool> serving{false};
    std::unordered_map<MHD_Connection*, Pending> connections;
    std::thread watchdog;
};

} // namespace gameserver
