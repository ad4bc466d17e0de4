#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Where the game server is, how long a request may take and how large its reply may be. The base
// URL defaults to the local game server; the game program's "--server-url" replaces it. The
// time-outs are the HTTP client's own defaults.
struct NetWorkSettings {
    static constexpr std::string_view DefaultBaseUrl = "http://127.0.0.1:7780";

    // Scheme, host and port; every endpoint path is appended to it.
    std::string baseUrl{DefaultBaseUrl};
    int connectTimeoutMs = 10'000;
    int timeoutMs = 30'000;
    // A connected request that receives nothing for this long ends as a time-out (and is retried).
    int stallTimeoutMs = 10'000;
    // The most bytes a reply may hold: far above the largest real one (a game table, a few hundred
    // kilobytes). A longer reply ends the request as a transport error as soon as it passes.
    std::size_t maxReplyBytes = 16 * 1024 * 1024;

    // Takes an "http://" or "https://" address with a host, dropping trailing slashes. False, with
    // nothing changed, for anything else.
    bool SetBaseUrl(std::string_view url);
};
