#include "engine/net/CurlLibrary.h"

#include "engine/io/SharedLibrary.h"

#include <mutex>

namespace engine {
namespace {

struct Loaded {
    CurlLibrary functions;
    bool ready = false;
    std::string error;
};

Loaded& Library() {
    static Loaded loaded;
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept open for the rest of the run: transfers may be made until the process ends.
        static SharedLibrary library(CurlLibrary::FileName);
        CurlLibrary& f = loaded.functions;
        bool all = library.Resolve("curl_global_init", f.global_init);
        all &= library.Resolve("curl_easy_init", f.easy_init);
        all &= library.Resolve("curl_easy_setopt", f.easy_setopt);
        all &= library.Resolve("curl_easy_getinfo", f.easy_getinfo);
        all &= library.Resolve("curl_easy_cleanup", f.easy_cleanup);
        all &= library.Resolve("curl_easy_strerror", f.easy_strerror);
        all &= library.Resolve("curl_slist_append", f.slist_append);
        all &= library.Resolve("curl_slist_free_all", f.slist_free_all);
        all &= library.Resolve("curl_multi_init", f.multi_init);
        all &= library.Resolve("curl_multi_cleanup", f.multi_cleanup);
        all &= library.Resolve("curl_multi_add_handle", f.multi_add_handle);
        all &= library.Resolve("curl_multi_remove_handle", f.multi_remove_handle);
        all &= library.Resolve("curl_multi_perform", f.multi_perform);
        all &= library.Resolve("curl_multi_info_read", f.multi_info_read);
        all &= library.Resolve("curl_multi_poll", f.multi_poll);
        if (!all) {
            loaded.error = library.Error();
            return;
        }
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
