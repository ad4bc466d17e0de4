#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {
namespace {

struct Loaded {
    CurlLibrary functions;
    bool ready = false;
    std::string error;
};

template <class Function> bool Resolve(void* library, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function && error.empty()) error = std::string(CurlLibrary::FileName) + " lacks " + name;
    return function != nullptr;
}

Loaded& Library() {
    static Loaded loaded;
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept open for the rest of the run: transfers may be made until the process ends.
        void* library = dlopen(CurlLibrary::FileName, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            loaded.error = std::string(CurlLibrary::FileName) + " cannot be opened: " + (why ? why : "unknown error");
            return;
        }
        CurlLibrary& f = loaded.functions;
        std::string& error = loaded.error;
        bool all = Resolve(library, "curl_global_init", f.global_init, error);
        all &= Resolve(library, "curl_easy_init", f.easy_init, error);
        all &= Resolve(library, "curl_easy_setopt", f.easy_setopt, error);
        all &= Resolve(library, "curl_easy_getinfo", f.easy_getinfo, error);
        all &= Resolve(library, "curl_easy_cleanup", f.easy_cleanup, error);
        all &= Resolve(library, "curl_easy_strerror", f.easy_strerror, error);
        all &= Resolve(library, "curl_slist_append", f.slist_append, error);
        all &= Resolve(library, "curl_slist_free_all", f.slist_free_all, error);
        all &= Resolve(library, "curl_multi_init", f.multi_init, error);
        all &= Resolve(library, "curl_multi_cleanup", f.multi_cleanup, error);
        all &= Resolve(library, "curl_multi_add_handle", f.multi_add_handle, error);
        all &= Resolve(library, "curl_multi_remove_handle", f.multi_remove_handle, error);
        all &= Resolve(library, "curl_multi_perform", f.multi_perform, error);
        all &= Resolve(library, "curl_multi_info_read", f.multi_info_read, error);
        all &= Resolve(library, "curl_multi_poll", f.multi_poll, error);
        if (!all) return;
        if (const CURLcode code = f.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
            loaded.error = std::string(CurlLibrary::FileName) + " cannot be set up: error " + std::to_string(code);
            return;
        }
        loaded.ready = true;
    });
    return loaded;
}

} // namespace

const CurlLibrary* CurlLibrary::Get() {
    const Loaded& loaded = Library();
    return loaded.ready ? &loaded.functions : nullptr;
}

const std::string& CurlLibrary::LoadError() {
    return Library().error;
}

} // namespace engine
