/*
 * Checks and trims the server's base URL, storing it once all tests pass.
 */
#include "network/NetWorkSettings.h"

#include <algorithm>

bool NetWorkSettings::SetBaseUrl(std::string_view url) {
    while (url.ends_with('/'))
        url.remove_suffix(1);
    const std::size_t scheme = url.starts_with("http://") ? 7 : url.starts_with("https://") ? 8 : 0;
    if (scheme == 0 || url.size() == scheme) return false;
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 127; }))
        return false;
    baseUrl = url;
    return true;
}
