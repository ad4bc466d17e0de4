/*
 * Runs the game's HTTP endpoint on libmicrohttpd. The library calls OnRequest several times for
 * one request; a RequestState kept in the library's per-request slot gathers the pieces, and the
 * last call passes the finished exchange to the handler and queues its answer. Beside that, a
 * watchdog thread shuts down connections whose request is overdue, using a map from connection to
 * socket and deadline. The pool's threads and the watchdog share that map and the stop flag under
 * one mutex. The callbacks hold a plain pointer to the server, so the daemon has to be stopped
 * before the members go.
 */
#include "gameserver/HttpServer.h"

#include "gameserver/MicroHttpdLibrary.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace gameserver {

namespace {

// What one request gathers between the library's calls.
struct RequestState {
    // Created on the first call for a request and deleted in OnCompleted, so its body buffer lives
    // across the calls in between.
    HttpExchange exchange;
};

// Returns MHD_NO when no response can be made, which has the library drop the connection.
MHD_Result Queue(const MicroHttpdLibrary& mhd, MHD_Connection* connection, const HttpAnswer& answer,
                 bool close = false) {
    // The library sends the body after this function has returned and the answer is gone, so it
    // has to take its own copy.
    MHD_Response* response = mhd.create_response_from_buffer(answer.body.size(), const_cast<char*>(answer.body.data()),
                                                             MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    mhd.add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.contentType.c_str());
    if (close) mhd.add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result queued = mhd.queue_response(connection, static_cast<unsigned>(answer.status), response);
    // Gives up only this function's reference; a queued response stays alive in the library until
    // it is sent.
    mhd.destroy_response(response);
    return queued;
}

// The values of every Content-Length header of the request, in order.
std::vector<std::string> ContentLengths(const MicroHttpdLibrary& mhd, MHD_Connection* connection) {
    std::vector<std::string> values;
    // The lambda captures nothing so that it converts to the library's C function pointer; the
    // vector travels through the void pointer instead. Returning MHD_YES keeps the iteration going
    // to the next header.
    mhd.get_connection_values(
        connection, MHD_HEADER_KIND,
        [](void* found, MHD_ValueKind, const char* key, const char* value) {
            if (key && value && strcasecmp(key, MHD_HTTP_HEADER_CONTENT_LENGTH) == 0)
                static_cast<std::vector<std::string>*>(found)->emplace_back(value);
            return MHD_YES;
        },
        &values);
    return values;
}

// Compares the texts, not the numbers: "5" and "5" agree, while "5" and "05" conflict. With no
// values the predicate never runs, so front is not called on an empty vector.
bool Conflict(const std::vector<std::string>& values) {
    return std::any_of(values.begin(), values.end(), [&](const std::string& v) { return v != values.front(); });
}

} // namespace

struct HttpServerCallbacks {
    // An exception must not unwind through the C library that called us, so a handler that throws
    // a standard exception becomes a 500 with an empty body.
    static HttpAnswer Answer(HttpServer& server, const HttpExchange& exchange) {
        try {
            return server.handler(exchange);
        } catch (const std::exception&) {
            return HttpAnswer{500, {}};
        }
    }

    // Called first with an empty slot once the headers are in, then with each piece of body, and
    // last with an upload size of zero. Returning MHD_YES without a queued response asks for the
    // next call.
    static MHD_Result OnRequest(void* self, MHD_Connection* connection, const char* url, const char* method,
                                const char*, const char* uploadData, std::size_t* uploadSize, void** slot) {
        HttpServer& server = *static_cast<HttpServer*>(self);
        // Closed unanswered: the server stopped while it was held.
        if (!server.AwaitServing()) return MHD_NO;
        auto* state = static_cast<RequestState*>(*slot);
        if (!state) {
            state = new RequestState;
            *slot = state;
            state->exchange.method = method;
            state->exchange.path = url;
            if (const char* value = server.mhd.lookup_connection_value(connection, MHD_HEADER_KIND, "authorization"))
                state->exchange.authorization = value;
            // Two lengths that disagree leave the body's end unknown: refused, and the connection
            // closed, since what follows on it cannot be read as the next request.
            const std::vector<std::string> lengths = ContentLengths(server.mhd, connection);
            if (Conflict(lengths)) {
                state->exchange.conflictingLengths = true;
                server.Received(connection);
                return Queue(server.mhd, connection, Answer(server, state->exchange), true);
            }
            // A body announced too long is answered at once; the library then drops the rest.
            if (!lengths.empty()) {
                const char* length = lengths.front().c_str();
                char* end = nullptr;
                const unsigned long long announced = std::strtoull(length, &end, 10);
                // A value without leading digits leaves end at the start and is left to the count
                // of received bytes below. One too large for the type comes back as the maximum
                // and so counts as too long.
                if (end != length && announced > server.settings.maxBodyBytes) {
                    state->exchange.bodyTooLarge = true;
                    server.Received(connection);
                    return Queue(server.mhd, connection, Answer(server, state->exchange));
                }
            }
            return MHD_YES;
        }
        if (*uploadSize != 0) {
            HttpExchange& exchange = state->exchange;
            if (!exchange.bodyTooLarge) {
                // Catches bodies whose length was not announced. With the default limit of 65536,
                // a body of 65000 bytes still takes a piece of 536, while 537 clears it and marks
                // the request; later pieces are then consumed without being stored.
                if (exchange.body.size() + *uploadSize > server.settings.maxBodyBytes) {
                    exchange.bodyTooLarge = true;
                    exchange.body.clear();
                } else {
                    exchange.body.append(uploadData, *uploadSize);
                }
            }
            *uploadSize = 0;
            return MHD_YES;
        }
        // The deadline stops before the handler runs, so a slow handler does not get its own
        // client cut off.
        server.Received(connection);
        return Queue(server.mhd, connection, Answer(server, state->exchange));
    }

    // Also runs for requests that ended early, when the slot may still be null; deleting null does
    // nothing.
    static void OnCompleted(void* self, MHD_Connection* connection, void** slot, MHD_RequestTerminationCode) {
        delete static_cast<RequestState*>(*slot);
        *slot = nullptr;
        static_cast<HttpServer*>(self)->Answered(connection);
    }

    static void OnConnection(void* self, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code) {
        HttpServer& server = *static_cast<HttpServer*>(self);
        if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            server.Forget(connection);
        } else if (const MHD_ConnectionInfo* info =
                       server.mhd.get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)) {
            server.Watch(connection, info->connect_fd);
        }
    }
};

// Throws before the watchdog starts, so a failed construction leaves no thread to join. Callbacks
// may arrive as soon as start_daemon has opened the socket.
HttpServer::HttpServer(const Settings& settings, Handler handler)
    : settings(settings), handler(std::move(handler)), mhd(MicroHttpdLibrary::Get()), serving(!settings.held) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(settings.port);
    if (inet_pton(AF_INET, settings.host.c_str(), &address.sin_addr) != 1)
        throw std::runtime_error("the server address '" + settings.host + "' is not a numeric IPv4 address");
    daemon = mhd.start_daemon(
        MHD_USE_AUTO | MHD_USE_INTERNAL_POLLING_THREAD, settings.port, nullptr, nullptr,
        &HttpServerCallbacks::OnRequest, this, MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&address),
        MHD_OPTION_NOTIFY_COMPLETED, &HttpServerCallbacks::OnCompleted, this, MHD_OPTION_NOTIFY_CONNECTION,
        &HttpServerCallbacks::OnConnection, this, MHD_OPTION_THREAD_POOL_SIZE, std::max(1u, settings.threads),
        MHD_OPTION_CONNECTION_LIMIT, settings.connectionLimit, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        settings.connectionsPerAddress, MHD_OPTION_CONNECTION_TIMEOUT, settings.idleTimeout,
        MHD_OPTION_LISTENING_ADDRESS_REUSE, 1u, MHD_OPTION_END);
    if (!daemon)
        throw std::runtime_error("the server cannot listen on " + settings.host + ":" + std::to_string(settings.port));
    // With port 0 the system picks the port, so the real number has to be asked for after the
    // bind.
    const MHD_DaemonInfo* info = mhd.get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT);
    boundPort = info ? info->port : settings.port;
    // Wakes every 100 ms, or at once when stopping. The lock is released around
    // CloseLateConnections because that takes the same non-recursive mutex.
    watchdog = std::thread([this] {
        std::unique_lock lock(mutex);
        while (!stopping.wait_for(lock, std::chrono::milliseconds(100), [this] { return stopped; })) {
            lock.unlock();
            CloseLateConnections();
            lock.lock();
        }
    });
}

// The order matters: waiting requests are released first, because stop_daemon joins the pool's
// threads and would hang on one still blocked in AwaitServing. Stopping the daemon still calls
// back into Forget, which needs the mutex and the map alive.
HttpServer::~HttpServer() {
    {
        std::lock_guard lock(mutex);
        stopped = true;
    }
    stopping.notify_all();
    released.notify_all();
    if (watchdog.joinable()) watchdog.join();
    if (daemon) mhd.stop_daemon(daemon);
}

void HttpServer::Serve() {
    {
        std::lock_guard lock(mutex);
        serving = true;
    }
    released.notify_all();
}

// The atomic lets requests skip the mutex once the server serves. The slow path waits under it, so
// a Serve or stop between the check and the wait is not missed.
bool HttpServer::AwaitServing() {
    if (serving.load(std::memory_order_acquire)) return true;
    std::unique_lock lock(mutex);
    released.wait(lock, [this] { return serving.load() || stopped; });
    return serving.load();
}

void HttpServer::Watch(MHD_Connection* connection, int socket) {
    std::lock_guard lock(mutex);
    connections[connection] =
        Pending{socket, std::chrono::steady_clock::now() + std::chrono::seconds(settings.requestDeadline)};
}

void HttpServer::Forget(MHD_Connection* connection) {
    std::lock_guard lock(mutex);
    connections.erase(connection);
}

void HttpServer::Received(MHD_Connection* connection) {
    std::lock_guard lock(mutex);
    if (const auto found = connections.find(connection); found != connections.end()) found->second.due.reset();
}

void HttpServer::Answered(MHD_Connection* connection) {
    std::lock_guard lock(mutex);
    if (const auto found = connections.find(connection); found != connections.end())
        found->second.due = std::chrono::steady_clock::now() + std::chrono::seconds(settings.requestDeadline);
}

void HttpServer::CloseLateConnections() {
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(mutex);
    for (auto& [connection, pending] : connections) {
        // An empty due means a request is being answered. With the default 10 seconds, a
        // connection opened at second 0 without a whole request is shut down on the first pass
        // from second 10 on.
        if (!pending.due || *pending.due > now) continue;
        // Only shut down: the library sees the end of the stream, closes the socket and forgets
        // the connection itself. The library tells of the close (Forget, under this lock) before
        // it closes the socket, so the number cannot be another connection's yet.
        ::shutdown(pending.socket, SHUT_RDWR);
        // Keeps the next pass from shutting the same socket down again while the entry waits for
        // Forget.
        pending.due.reset();
    }
}

} // namespace gameserver
