#pragma once

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <cstddef>
#include <curl/curl.h>
#include <optional>
#include <string>

namespace engine {

// One libcurl easy handle set up for a request, collecting its reply. Shared by the frame-pumped
// client and the blocking fetches. A URL that names a local file (file://, the packaged
// jar:file:// form) uses no handle: ReadLocalFile answers it.
class HttpTransfer {
public:
    explicit HttpTransfer(const HttpRequest& request, std::optional<std::size_t> maxBytes = std::nullopt);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // libcurl's one-time set-up; safe to call from any thread, any number of times.
    static void InitLibrary();

    bool isLocalFile() const { return easy == nullptr; }
    CURL* handle() const { return easy; }
    const HttpRequest& request() const { return sent; }

    // Fills the response from libcurl's result code.
    void Finish(CURLcode code);
    void ReadLocalFile();
    void FinishAborted();

    HttpResponse response;

private:
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);

    HttpRequest sent;
    std::optional<std::size_t> maxBytes;
    bool tooLarge = false;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
};

} // namespace engine
