#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

// libcurl, opened when the first transfer needs it instead of linked into every program: a program
// that makes no request (the game server, most tools) neither loads it nor the score of libraries
// it needs. The functions are the library's own; the first Get, from any thread, opens the library
// and runs its global set-up once.
struct CurlLibrary {
    // The library's file name, as the dynamic loader finds it.
    static constexpr const char* FileName = "libcurl.so.4";

    // The opened library; null when it cannot be opened or lacks a function (LoadError says why).
    static const CurlLibrary* Get();
    static const std::string& LoadError();

    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
};

} // namespace engine
