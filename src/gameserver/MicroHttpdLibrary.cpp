/*
 * Fills a table of function pointers from the HTTP library by symbol name. Open, LoadError and Get
 * all go through one function-local static, so whichever runs first does the loading and the
 * others read the result it left, a failure included.
 */
#include "gameserver/MicroHttpdLibrary.h"

#include "engine/io/SharedLibrary.h"

#include <stdexcept>

namespace gameserver {
namespace {

// Kept open for the rest of the run: a server may be started until the process ends.
const engine::OpenedLibrary<MicroHttpdLibrary>& Library() {
    static const engine::OpenedLibrary<MicroHttpdLibrary> opened(
        MicroHttpdLibrary::FileName, [](engine::SharedLibrary& library, MicroHttpdLibrary& f) -> std::string {
            // Joined with &= rather than &&, so a missing function does not stop the lookups after
            // it. One miss still fails the whole load: callers get no table at all instead of one
            // with a null pointer in it.
            bool all = library.Resolve("MHD_start_daemon", f.start_daemon);
            all &= library.Resolve("MHD_stop_daemon", f.stop_daemon);
            all &= library.Resolve("MHD_get_daemon_info", f.get_daemon_info);
            all &= library.Resolve("MHD_get_connection_info", f.get_connection_info);
            all &= library.Resolve("MHD_get_connection_values", f.get_connection_values);
            all &= library.Resolve("MHD_lookup_connection_value", f.lookup_connection_value);
            all &= library.Resolve("MHD_create_response_from_buffer", f.create_response_from_buffer);
            all &= library.Resolve("MHD_add_response_header", f.add_response_header);
            all &= library.Resolve("MHD_queue_response", f.queue_response);
            all &= library.Resolve("MHD_destroy_response", f.destroy_response);
            return all ? std::string() : library.Error();
        });
    return opened;
}

} // namespace

const MicroHttpdLibrary* MicroHttpdLibrary::Open() {
    return Library().functions();
}

const std::string& MicroHttpdLibrary::LoadError() {
    return Library().Error();
}

const MicroHttpdLibrary& MicroHttpdLibrary::Get() {
    if (const MicroHttpdLibrary* library = Open()) return *library;
    throw std::runtime_error(LoadError());
}

} // namespace gameserver
