#include "gameserver/MicroHttpdLibrary.h"

#include "engine/io/SharedLibrary.h"

#include <mutex>
#include <stdexcept>

namespace gameserver {
namespace {

struct Loaded {
    MicroHttpdLibrary functions;
    bool ready = false;
    std::string error;
};

Loaded& Library() {
    static Loaded loaded;
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept open for the rest of the run: a server may be started until the process ends.
        static engine::SharedLibrary library(MicroHttpdLibrary::FileName);
        MicroHttpdLibrary& f = loaded.functions;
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
        loaded.ready = all;
        loaded.error = library.Error();
    });
    return loaded;
}

} // namespace

const MicroHttpdLibrary* MicroHttpdLibrary::Open() {
    const Loaded& loaded = Library();
    return loaded.ready ? &loaded.functions : nullptr;
}

const std::string& MicroHttpdLibrary::LoadError() {
    return Library().error;
}

const MicroHttpdLibrary& MicroHttpdLibrary::Get() {
    if (const MicroHttpdLibrary* library = Open()) return *library;
    throw std::runtime_error(LoadError());
}

} // namespace gameserver
