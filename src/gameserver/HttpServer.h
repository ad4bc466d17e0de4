#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct MHD_Daemon;

namespace gameserver {

// One request as the server hands it on: the body is read on every method, GET included, since
// the game's protocol sends GET bodies.
struct HttpExchange {
    std::string method;
    std::string path;
    std::optional<std::string> authorization;
    std::string body;
    // The body was longer than the server accepts; `body` holds nothing of it then.
    bool bodyTooLarge = false;
};

struct HttpAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

// An HTTP/1.1 server on libmicrohttpd: one thread per connection, keep-alive, request bodies on
// every method. Every request goes to the handler on its connection's thread, so the handler must
// be thread-safe. The destructor stops accepting, ends every connection and joins the threads.
class HttpServer {
public:
    using Handler = std::function<HttpAnswer(const HttpExchange&)>;

    struct Settings {
        // A numeric IPv4 address.
        std::string host = "127.0.0.1";
        // 0 lets the system pick a free port.
        std::uint16_t port = 0;
        std::size_t maxBodyBytes = 64 * 1024;
        unsigned connectionLimit = 256;
        // Seconds an idle connection is kept open.
        unsigned idleTimeout = 30;
    };

    // Throws std::runtime_error when the address is not numeric or the port cannot be bound.
    HttpServer(const Settings& settings, Handler handler);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    std::uint16_t port() const { return boundPort; }

private:
    // The library's callbacks (in the source file).
    friend struct HttpServerCallbacks;

    Settings settings;
    Handler handler;
    MHD_Daemon* daemon = nullptr;
    std::uint16_t boundPort = 0;
};

} // namespace gameserver
