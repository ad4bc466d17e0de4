#include "gameserver/MicroHttpdLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <stdexcept>

namespace gameserver {
namespace {

struct Loaded {
    MicroHttpdLibrary functions;
    bool ready = false;
    std::string error;
};

template <class Function> bool Resolve(void* library, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function && error.empty()) error = std::string(MicroHttpdLibrary::FileName) + " lacks " + name;
    return function != nullptr;
}

Loaded& Library() {
    static Loaded loaded;
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept open for the rest of the run: a server may be started until the process ends.
        void* library = dlopen(MicroHttpdLibrary::FileName, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            loaded.error =
                std::string(MicroHttpdLibrary::FileName) + " cannot be opened: " + (why ? why : "unknown error");
            return;
        }
        MicroHttpdLibrary& f = loaded.functions;
        std::string& error = loaded.error;
        bool all = Resolve(library, "MHD_start_daemon", f.start_daemon, error);
        all &= Resolve(library, "MHD_stop_daemon", f.stop_daemon, error);
        all &= Resolve(library, "MHD_get_daemon_info", f.get_daemon_info, error);
        all &= Resolve(library, "MHD_get_connection_info", f.get_connection_info, error);
        all &= Resolve(library, "MHD_get_connection_values", f.get_connection_values, error);
        all &= Resolve(library, "MHD_lookup_connection_value", f.lookup_connection_value, error);
        all &= Resolve(library, "MHD_create_response_from_buffer", f.create_response_from_buffer, error);
        all &= Resolve(library, "MHD_add_response_header", f.add_response_header, error);
        all &= Resolve(library, "MHD_queue_response", f.queue_response, error);
        all &= Resolve(library, "MHD_destroy_response", f.destroy_response, error);
        loaded.ready = all;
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
