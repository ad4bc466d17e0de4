#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One HTTP request. Any method may carry a raw body; a POST without one sends
// "Content-Length: 0". No Content-Type is sent unless a header names one.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<std::string> body;
    int connectTimeoutMs = 10'000;
    int timeoutMs = 30'000;
    // Once connected, a transfer that receives nothing for this long ends as a request time-out,
    // however much of its whole time-out is left; 0 for no such limit.
    int stallTimeoutMs = 10'000;
    // The most bytes the reply's body may hold: a longer reply ends as a transport error as soon as
    // it passes the cap (announced or not), having buffered at most the cap. None for no cap.
    std::optional<std::size_t> maxBytes;

    static HttpRequest Get(std::string url) {
        HttpRequest request;
        request.url = std::move(url);
        return request;
    }
    static HttpRequest Post(std::string url, std::optional<std::string> body = std::nullopt) {
        HttpRequest request;
        request.method = "POST";
        request.url = std::move(url);
        request.body = std::move(body);
        return request;
    }
};

} // namespace engine
