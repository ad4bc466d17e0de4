#include "engine/net/HttpTransfer.h"

#include "engine/io/Application.h"
#include "engine/io/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <openssl/crypto.h>

namespace engine {
namespace {

bool HasHeader(const HttpRequest& request, std::string_view name) {
    for (const auto& [key, value] : request.headers) {
        if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                return std::tolower(a) == std::tolower(b);
            })) {
            return true;
        }
    }
    return false;
}

} // namespace

namespace {
// OpenSSL is set up before main, so that the clean-up it registers for the exit runs after the
// worker threads (made later) have ended: a transfer on a worker would otherwise leave that
// thread's OpenSSL state behind. libcurl itself, which uses it, is opened at the first transfer,
// often on a worker; the configuration file it asks OpenSSL to read is read here, on the main
// thread, since reading it leaves per-thread error state behind on the thread that reads it.
const bool sslReady = OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr) == 1;
} // namespace

const char* HttpOutcomeName(HttpOutcome outcome) {
    switch (outcome) {
    case HttpOutcome::Finished:
        return "finished";
    case HttpOutcome::TransportError:
        return "transport error";
    case HttpOutcome::Aborted:
        return "aborted";
    case HttpOutcome::ConnectTimeout:
        return "connect time-out";
    case HttpOutcome::RequestTimeout:
        return "request time-out";
    }
    return "unknown";
}

HttpTransfer::HttpTransfer(const HttpRequest& request, std::optional<std::size_t> cap) : sent(request), maxBytes(cap) {
    if (sent.maxBytes) maxBytes = maxBytes ? std::min(*maxBytes, *sent.maxBytes) : *sent.maxBytes;
    if (Application::LocalFileForUrl(sent.url)) return;
    curl = CurlLibrary::Get();
    if (!curl) return;
    easy = curl->easy_init();
    curl->easy_setopt(easy, CURLOPT_URL, sent.url.c_str());
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(sent.connectTimeoutMs));
    curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(sent.timeoutMs));
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
    // Only web protocols, also after a redirect: a reply cannot send the client to a local file.
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl->easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
    curl->easy_setopt(easy, CURLOPT_HEADERDATA, this);
    // A reply that announces a longer body is refused before any of it is read; one that announces
    // nothing is cut off by OnBody.
    if (maxBytes) curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(*maxBytes));

    bool isPost = sent.method == "POST";
    if (sent.body || isPost) {
        const std::string& body = sent.body ? *sent.body : std::string();
        curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl->easy_setopt(easy, CURLOPT_POSTFIELDS, sent.body ? sent.body->data() : "");
        // libcurl would otherwise label every body as a form.
        if (!HasHeader(sent, "Content-Type")) headerList = curl->slist_append(headerList, "Content-Type:");
        headerList = curl->slist_append(headerList, "Expect:");
    }
    if (sent.method == "HEAD") {
        curl->easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (!isPost) {
        curl->easy_setopt(easy, CURLOPT_CUSTOMREQUEST, sent.method.c_str());
    }
    for (const auto& [name, value] : sent.headers) {
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        headerList = curl->slist_append(headerList, line.c_str());
    }
    curl->easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
}

HttpTransfer::~HttpTransfer() {
    if (easy) curl->easy_cleanup(easy);
    if (headerList) curl->slist_free_all(headerList);
}

std::size_t HttpTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    std::size_t bytes = size * count;
    std::string& body = transfer->response.body;
    transfer->lastData = std::chrono::steady_clock::now();
    if (const std::optional<std::size_t> cap = transfer->maxBytes) {
        if (body.size() + bytes > *cap) {
            transfer->tooLarge = true;
            return 0;
        }
        // Grown by doubling, but into a fresh string of just the size asked for (a string's own
        // growth may double past it), and straight to the cap once the cap is near: a capped reply
        // never holds more than 1.5 times the cap, old and new buffer together.
        if (body.size() + bytes > body.capacity()) {
            const std::size_t target =
                4 * body.capacity() >= *cap ? *cap : std::max(body.size() + bytes, 2 * body.capacity());
            std::string grown;
            grown.reserve(target);
            grown.append(body);
            body.swap(grown);
        }
    }
    body.append(data, bytes);
    return bytes;
}

std::size_t HttpTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    std::size_t bytes = size * count;
    transfer->lastData = std::chrono::steady_clock::now();
    std::string_view line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    if (line.substr(0, 5) == "HTTP/") {
        // A new status line (after a redirect or an interim reply): only the last reply counts.
        transfer->response.headers.Clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        transfer->response.headers.Add(line.substr(0, colon), value);
    }
    return bytes;
}

void HttpTransfer::Finish(CURLcode code) {
    curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (code == CURLE_OK) {
        response.outcome = HttpOutcome::Finished;
        return;
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
        curl_off_t connectTime = 0;
        curl->easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connectTime);
        response.outcome = connectTime > 0 ? HttpOutcome::RequestTimeout : HttpOutcome::ConnectTimeout;
    } else {
        response.outcome = HttpOutcome::TransportError;
    }
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "reply larger than " + std::to_string(*maxBytes) + " bytes";
        // What was read of a refused reply goes at once.
        response.body = std::string();
    } else {
        response.error = errorText[0] ? errorText : curl->easy_strerror(code);
    }
}

bool HttpTransfer::Stalled(std::chrono::steady_clock::time_point now) {
    if (!easy || sent.stallTimeoutMs <= 0) return false;
    if (!lastData) {
        curl_off_t connectTime = 0;
        curl->easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connectTime);
        if (connectTime > 0) lastData = now;
        return false;
    }
    return now - *lastData >= std::chrono::milliseconds(sent.stallTimeoutMs);
}

void HttpTransfer::FinishStalled() {
    curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    response.outcome = HttpOutcome::RequestTimeout;
    response.error = "nothing received for " + std::to_string(sent.stallTimeoutMs) + " ms";
    response.body = std::string();
}

void HttpTransfer::FinishWithoutHandle() {
    if (!Application::LocalFileForUrl(sent.url)) {
        // A web address in a program where libcurl cannot be opened.
        response.outcome = HttpOutcome::TransportError;
        response.error = CurlLibrary::LoadError();
        return;
    }
    std::filesystem::path file = *Application::LocalFileForUrl(sent.url);
    std::optional<std::string> bytes = AtomicFile::Read(file);
    if (!bytes) {
        response.outcome = HttpOutcome::TransportError;
        response.error = "cannot read " + file.string();
    } else if (maxBytes && bytes->size() > *maxBytes) {
        response.outcome = HttpOutcome::TransportError;
        response.error = "file larger than " + std::to_string(*maxBytes) + " bytes";
    } else {
        response.outcome = HttpOutcome::Finished;
        response.status = 200;
        response.body = std::move(*bytes);
    }
}

void HttpTransfer::FinishAborted() {
    response.outcome = HttpOutcome::Aborted;
    response.error = "aborted";
}

} // namespace engine
