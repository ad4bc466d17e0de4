/*
 * Runs HTTP transfers in two ways: queued ones that Pump moves along, and blocking fetches that
 * drive a multi handle of their own. Send puts an entry in queued, the end of a pump moves it to
 * active, and a later pump finishes it and calls its handler; Abort moves it to ended for the next
 * pump. The three lists and the shared multi handle are used without locks, so those calls belong
 * to one thread. Fetch touches none of them.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpTransfer.h"
#include "engine/tasks/TaskCompletionSource.h"

#include <algorithm>
#include <chrono>

namespace engine {

struct HttpClient::Entry {
    int id;
    std::unique_ptr<HttpTransfer> transfer;
    Handler onDone;
};

HttpClient::HttpClient() = default;

HttpClient& HttpClient::Main() {
    return Engine::Current().Module<HttpClient>();
}

HttpClient::~HttpClient() {
    Shutdown();
    // Comes after Shutdown because libcurl wants the easy handles removed before their multi
    // handle is cleaned up.
    if (multi) curl->multi_cleanup(multi);
}

void* HttpClient::Multi(const CurlLibrary* library) {
    // Made with the first transfer that has a handle, so that a client that only reads local files,
    // or sends nothing at all, never opens libcurl.
    if (!multi) {
        // Set before the handle is made, so a non-null multi means that curl can be called.
        curl = library;
        multi = curl->multi_init();
    }
    return multi;
}

int HttpClient::Send(HttpRequest request, Handler onDone) {
    int id = nextId++;
    queued.push_back(std::make_unique<Entry>(Entry{id, std::make_unique<HttpTransfer>(request), std::move(onDone)}));
    return id;
}

Task<HttpResponse> HttpClient::SendAsync(HttpRequest request) {
    TaskCompletionSource<HttpResponse> source;
    Send(std::move(request), [source](HttpResponse& response) { source.TrySetResult(std::move(response)); });
    return source.GetTask();
}

void HttpClient::Abort(int id) {
    for (auto* list : {&queued, &active}) {
        auto it = std::find_if(list->begin(), list->end(), [id](const auto& e) { return e->id == id; });
        if (it == list->end()) continue;
        std::unique_ptr<Entry> entry = std::move(*it);
        list->erase(it);
        // A queued transfer has not been added to the multi handle yet, so only an active one is
        // removed from it.
        if (entry->transfer->hasHandle() && list == &active)
            curl->multi_remove_handle(multi, entry->transfer->handle());
        entry->transfer->FinishAborted();
        ended.push_back(std::move(entry));
        return;
    }
}

int HttpClient::ActiveCount() const {
    // Ended entries count too, as their handlers have yet to run.
    return static_cast<int>(active.size() + queued.size() + ended.size());
}

void HttpClient::Pump() {
    std::vector<std::unique_ptr<Entry>> done;
    // Takes the aborted entries out first, so an abort made by a handler below waits for the next
    // pump.
    done.swap(ended);

    int running = 0;
    int left = 0;
    if (multi) curl->multi_perform(multi, &running);
    while (CURLMsg* message = multi ? curl->multi_info_read(multi, &left) : nullptr) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(active.begin(), active.end(),
                               [&](const auto& e) { return e->transfer->handle() == message->easy_handle; });
        if (it == active.end()) continue;
        // Copied before the removal, after which libcurl's message is no longer valid.
        CURLcode code = message->data.result;
        curl->multi_remove_handle(multi, message->easy_handle);
        (*it)->transfer->Finish(code);
        done.push_back(std::move(*it));
        active.erase(it);
    }
    // Local files started in the previous pump are read now, so they too end a frame later; a
    // transfer that has received nothing for its stall limit ends now.
    const auto now = std::chrono::steady_clock::now();
    for (auto it = active.begin(); it != active.end();) {
        HttpTransfer& transfer = *(*it)->transfer;
        if (!transfer.hasHandle()) {
            transfer.FinishWithoutHandle();
        } else if (transfer.Stalled(now)) {
            curl->multi_remove_handle(multi, transfer.handle());
            transfer.FinishStalled();
        } else {
            ++it;
            continue;
        }
        done.push_back(std::move(*it));
        it = active.erase(it);
    }

    // The finished entries have left the lists and no list is being walked, so handlers can Send
    // and Abort. Aborting an id that is already in done finds nothing, and its handler still runs.
    Deliver(done);

    // Requests queued so far (also by the handlers above) start now.
    std::vector<std::unique_ptr<Entry>> starting;
    starting.swap(queued);
    bool started = false;
    for (auto& entry : starting) {
        HttpTransfer& transfer = *entry->transfer;
        if (transfer.hasHandle()) {
            void* handles = Multi(transfer.library());
            curl->multi_add_handle(handles, transfer.handle());
            started = true;
        }
        active.push_back(std::move(entry));
    }
    // Gets the new transfers going in this frame; their completion messages are read by the next
    // pump.
    if (started) curl->multi_perform(multi, &running);
}

void HttpClient::Deliver(std::vector<std::unique_ptr<Entry>>& done) {
    for (auto& entry : done) {
        if (!entry->onDone) continue;
        // Each handler has its own try, so one that throws does not keep the rest from running.
        try {
            entry->onDone(entry->transfer->response);
        } catch (const std::exception& e) {
            Debug::LogException(e, "HTTP completion of " + entry->transfer->request().url);
        } catch (...) {
            Debug::LogException("unknown exception", "HTTP completion of " + entry->transfer->request().url);
        }
    }
}

void HttpClient::Shutdown() {
    for (auto& entry : active) {
        if (entry->transfer->hasHandle()) curl->multi_remove_handle(multi, entry->transfer->handle());
    }
    // Moved out first: dropping a handler may unwind a task that sends again.
    std::vector<std::unique_ptr<Entry>> dropped;
    for (auto* list : {&active, &queued, &ended}) {
        for (auto& entry : *list)
            dropped.push_back(std::move(entry));
        list->clear();
    }
}

// Drives one transfer to its end on the calling thread: each round lets libcurl work, collects a
// completion message, checks for a stall and then waits for activity or the interval. Whether a
// code or a stall ended the loop decides how the response is filled.
HttpResponse HttpClient::Fetch(const HttpRequest& request, std::optional<std::size_t> maxBytes) {
    HttpTransfer transfer(request, maxBytes);
    if (!transfer.hasHandle()) {
        transfer.FinishWithoutHandle();
        return std::move(transfer.response);
    }
    // A multi handle of its own, woken at least every StallCheckMs, so the stall limit is kept to
    // that precision.
    constexpr int StallCheckMs = 50;
    const CurlLibrary& curl = *transfer.library();
    CURLM* own = curl.multi_init();
    curl.multi_add_handle(own, transfer.handle());
    std::optional<CURLcode> code;
    bool stalled = false;
    while (!code && !stalled) {
        int running = 0;
        curl.multi_perform(own, &running);
        int left = 0;
        while (CURLMsg* message = curl.multi_info_read(own, &left))
            if (message->msg == CURLMSG_DONE) code = message->data.result;
        // Leaving here skips the stall check, so code is set whenever stalled is false, as the
        // *code below needs.
        if (code) break;
        stalled = transfer.Stalled(std::chrono::steady_clock::now());
        if (!stalled) curl.multi_poll(own, nullptr, 0, StallCheckMs, nullptr);
    }
    curl.multi_remove_handle(own, transfer.handle());
    curl.multi_cleanup(own);
    if (stalled) {
        transfer.FinishStalled();
    } else {
        transfer.Finish(*code);
    }
    // A member of a local is not moved by a plain return, so without std::move the whole body
    // would be copied.
    return std::move(transfer.response);
}

HttpResponse HttpClient::GetBlocking(const std::string& url, int timeoutMs, std::size_t maxBytes) {
    HttpRequest request = HttpRequest::Get(url);
    request.timeoutMs = timeoutMs;
    // Connecting may not outlast the whole request: a timeoutMs of 3000 lowers the default 10000
    // to 3000, while 20000 leaves it at 10000.
    request.connectTimeoutMs = std::min(request.connectTimeoutMs, timeoutMs);
    return Fetch(request, maxBytes);
}

HttpResponse HttpClient::GetBytes(const std::string& url) {
    return Fetch(HttpRequest::Get(url));
}

} // namespace engine
