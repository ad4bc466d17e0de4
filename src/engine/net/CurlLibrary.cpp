/*
 * Fills a table of libcurl functions from the library opened at run time and hands out one shared
 * instance. Get and LoadError both go through Library(), so whichever is called first opens the
 * library, looks up the functions and runs the global set-up. Later calls reuse that outcome, a
 * failure included, which is not retried.
 */
#include "engine/net/CurlLibrary.h"

#include "engine/io/SharedLibrary.h"

namespace engine {
namespace {

// Kept open for the rest of the run: transfers may be made until the process ends.
const OpenedLibrary<CurlLibrary>& Library() {
    static const OpenedLibrary<CurlLibrary> opened(
        CurlLibrary::FileName, [](SharedLibrary& library, CurlLibrary& f) -> std::string {
            // The &= does not short-circuit, so every lookup runs; library.Error() then names the
            // failed open or the first function lacking.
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
            if (!all) return library.Error();
            // Reached only with every function found, since global_init is itself one of the
            // looked-up pointers.
            if (const CURLcode code = f.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
                return std::string(CurlLibrary::FileName) + " cannot be set up: error " + std::to_string(code);
            return {};
        });
    return opened;
}

} // namespace

const CurlLibrary* CurlLibrary::Get() {
    return Library().functions();
}

const std::string& CurlLibrary::LoadError() {
    return Library().Error();
}

} // namespace engine
