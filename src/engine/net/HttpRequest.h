#pragma once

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
