#include "gameserver/HttpServer.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

namespace gameserver {

namespace {

// What one request gathers between the library's calls.
struct RequestState {
    HttpExchange exchange;
};

MHD_Result Queue(MHD_Connection* connection, const HttpAnswer& answer) {
    MHD_Response* response = MHD_create_response_from_buffer(answer.body.size(), const_cast<char*>(answer.body.data()),
                                                             MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.contentType.c_str());
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
    MHD_destroy_response(response);
    return queued;
}

} // namespace

struct HttpServerCallbacks {
    static HttpAnswer Answer(HttpServer& server, const HttpExchange& exchange) {
        try {
            return server.handler(exchange);
        } catch (const std::exception&) {
            return HttpAnswer{500, {}};
        }
    }

    static MHD_Result OnRequest(void* self, MHD_Connection* connection, const char* url, const char* method,
                                const char*, const char* uploadData, std::size_t* uploadSize, void** slot) {
        HttpServer& server = *static_cast<HttpServer*>(self);
        auto* state = static_cast<RequestState*>(*slot);
        if (!state) {
            state = new RequestState;
            *slot = state;
            state->exchange.method = method;
            state->exchange.path = url;
            if (const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "authorization"))
                state->exchange.authorization = value;
            // A body announced too long is answered at once; the library then drops the rest.
            if (const char* length =
                    MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH)) {
                char* end = nullptr;
                const unsigned long long announced = std::strtoull(length, &end, 10);
                if (end != length && announced > server.settings.maxBodyBytes) {
                    state->exchange.bodyTooLarge = true;
                    return Queue(connection, Answer(server, state->exchange));
                }
            }
            return MHD_YES;
        }
        if (*uploadSize != 0) {
            HttpExchange& exchange = state->exchange;
            if (!exchange.bodyTooLarge) {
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
        return Queue(connection, Answer(server, state->exchange));
    }

    static void OnCompleted(void*, MHD_Connection*, void** slot, MHD_RequestTerminationCode) {
        delete static_cast<RequestState*>(*slot);
        *slot = nullptr;
    }
};

HttpServer::HttpServer(const Settings& settings, Handler handler) : settings(settings), handler(std::move(handler)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(settings.port);
    if (inet_pton(AF_INET, settings.host.c_str(), &address.sin_addr) != 1)
        throw std::runtime_error("the server address '" + settings.host + "' is not a numeric IPv4 address");
    daemon = MHD_start_daemon(MHD_USE_AUTO | MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_THREAD_PER_CONNECTION,
                              settings.port, nullptr, nullptr, &HttpServerCallbacks::OnRequest, this,
                              MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&address), MHD_OPTION_NOTIFY_COMPLETED,
                              &HttpServerCallbacks::OnCompleted, this, MHD_OPTION_CONNECTION_LIMIT,
                              settings.connectionLimit, MHD_OPTION_CONNECTION_TIMEOUT, settings.idleTimeout,
                              MHD_OPTION_LISTENING_ADDRESS_REUSE, 1u, MHD_OPTION_END);
    if (!daemon)
        throw std::runtime_error("the server cannot listen on " + settings.host + ":" + std::to_string(settings.port));
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT);
    boundPort = info ? info->port : settings.port;
}

HttpServer::~HttpServer() {
    if (daemon) MHD_stop_daemon(daemon);
}

} // namespace gameserver
