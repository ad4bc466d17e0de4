#pragma once

#include "engine/core/EngineModule.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/tasks/Task.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class HttpTransfer;
struct CurlLibrary;

// HTTP transfers on libcurl's multi interface (libcurl opened at the first transfer that needs
// it), advanced by Pump once per frame on the main thread: as the engine's module, in its network
// step. Handlers run inside Pump, on the main thread. Send, Abort and Pump are for the main
// thread; the static fetches for any thread.
//
// A request sent in one frame completes in a later frame at the earliest: a transfer is started
// at the end of a pump and its end is only collected by a following pump. Shutdown ends every
// transfer without calling its handler (tasks awaiting them are unwound).
class HttpClient : public EngineModule {
public:
    using Handler = std::function<void(HttpResponse&)>;

    HttpClient();
    ~HttpClient() override;

    // The current engine's client (main thread).
    static HttpClient& Main();

    void OnNetwork() override { Pump(); }
    void OnShutdown() override { Shutdown(); }
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request; returns its id for Abort.
    int Send(HttpRequest request, Handler onDone);
    Task<HttpResponse> SendAsync(HttpRequest request);
    // Ends a transfer; its handler gets Aborted in the next pump. Unknown ids are ignored.
    void Abort(int id);
    int ActiveCount() const;

    void Pump();
    void Shutdown();

    // Blocking fetches for any thread, each on its own handle. Passing `maxBytes` (or the
    // request's own cap, whichever is smaller) ends the transfer as a transport error; the stall
    // limit is kept as in the pumped client.
    static HttpResponse Fetch(const HttpRequest& request, std::optional<std::size_t> maxBytes = std::nullopt);
    // A small file: GET with a whole-request time-out and a size cap.
    static HttpResponse GetBlocking(const std::string& url, int timeoutMs, std::size_t maxBytes);
    // Any size; an error is told apart from an empty body by the outcome.
    static HttpResponse GetBytes(const std::string& url);

private:
    struct Entry;
    void Deliver(std::vector<std::unique_ptr<Entry>>& done);

    // The multi handle, made with the first transfer that needs libcurl (`curl`).
    void* Multi(const CurlLibrary* library);

    const CurlLibrary* curl = nullptr;
    void* multi = nullptr;
    int nextId = 1;
    // Started transfers, transfers to start at the end of the next pump, and ended transfers
    // whose handlers run in the next pump.
    std::vector<std::unique_ptr<Entry>> active;
    std::vector<std::unique_ptr<Entry>> queued;
    std::vector<std::unique_ptr<Entry>> ended;
};

} // namespace engine
