#pragma once

#include <string>
#include <string_view>

// Where the game server is and how long a request may take. The base URL defaults to the local game
// server; the game program's "--server-url" replaces it. The time-outs are the HTTP client's own
// defaults.
struct NetWorkSettings {
    static constexpr std::string_view DefaultBaseUrl = "http://127.0.0.1:7780";

    // Scheme, host and port; every endpoint path is appended to it.
    std::string baseUrl{DefaultBaseUrl};
    int connectTimeoutMs = 10'000;
    int timeoutMs = 30'000;

    // Takes an "http://" or "https://" address with a host, dropping trailing slashes. False, with
    // nothing changed, for anything else.
    bool SetBaseUrl(std::string_view url);
};
