#pragma once

#include <microhttpd.h>

#include <string>

namespace gameserver {

// libmicrohttpd, opened at run time instead of linked: the library and the TLS libraries it needs
// (about ten) take milliseconds to load and bind, which a linked program pays before its first
// line, one after the other. Opened this way the loading runs on a thread of the caller's choice,
// beside the rest of the start (the game server opens it while its database is made). The
// functions are the library's own; the first Open or Get, from any thread, opens the library once
// and a caller arriving meanwhile waits for it.
struct MicroHttpdLibrary {
    // The library's file name, as the dynamic loader finds it.
    static constexpr const char* FileName = "libmicrohttpd.so.12";

    // The opened library; null when it cannot be opened or lacks a function (LoadError says why).
    static const MicroHttpdLibrary* Open();
    static const std::string& LoadError();
    // The opened library; throws std::runtime_error with LoadError's text when there is none.
    static const MicroHttpdLibrary& Get();

    decltype(&MHD_start_daemon) start_daemon = nullptr;
    decltype(&MHD_stop_daemon) stop_daemon = nullptr;
    decltype(&MHD_get_daemon_info) get_daemon_info = nullptr;
    decltype(&MHD_get_connection_info) get_connection_info = nullptr;
    decltype(&MHD_get_connection_values) get_connection_values = nullptr;
    decltype(&MHD_lookup_connection_value) lookup_connection_value = nullptr;
    decltype(&MHD_create_response_from_buffer) create_response_from_buffer = nullptr;
    decltype(&MHD_add_response_header) add_response_header = nullptr;
    decltype(&MHD_queue_response) queue_response = nullptr;
    decltype(&MHD_destroy_response) destroy_response = nullptr;
};

} // namespace gameserver
