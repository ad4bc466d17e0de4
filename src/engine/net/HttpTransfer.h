#pragma once

#include "engine/net/CurlLibrary.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <chrono>
#include <cstddef>
#include <curl/curl.h>
#include <optional>
#include <string>

namespace engine {

// One libcurl easy handle set up for a request, collecting its reply. Shared by the frame-pumped
// client and the blocking fetches. A URL that names a local file (file://, the packaged
// jar:file:// form) uses no handle, nor does any request when libcurl cannot be opened:
// FinishWithoutHandle answers them.
class HttpTransfer {
public:
    // The reply's cap is the smaller of the request's and `maxBytes`.
    explicit HttpTransfer(const HttpRequest& request, std::optional<std::size_t> maxBytes = std::nullopt);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    bool hasHandle() const { return easy != nullptr; }
    CURL* handle() const { return easy; }
    // The library the handle is from; null without a handle.
    const CurlLibrary* library() const { return curl; }
    const HttpRequest& request() const { return sent; }

    // Fills the response from libcurl's result code.
    void Finish(CURLcode code);
    // Reads the local file, or reports that libcurl cannot be opened.
    void FinishWithoutHandle();
    void FinishAborted();
    // Whether the transfer, connected, has received nothing for its stall limit by `now`. The
    // stall clock starts at the first look that finds the connection made. Called on the thread
    // that drives the handle.
    bool Stalled(std::chrono::steady_clock::time_point now);
    // Ends the response as a request time-out for the stall (after the handle left its multi).
    void FinishStalled();

    HttpResponse response;

private:
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);

    HttpRequest sent;
    std::optional<std::size_t> maxBytes;
    bool tooLarge = false;
    // When a byte (of a header or of the body) last came in; set once the connection is seen.
    std::optional<std::chrono::steady_clock::time_point> lastData;
    const CurlLibrary* curl = nullptr;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
};

} // namespace engine
