/*
 * Stores headers under lower-cased names and finds them by a linear search.
 */
#include "engine/net/HttpHeaders.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {
std::string Lower(std::string_view text) {
    std::string lower(text);
    // Takes unsigned char because std::tolower is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}
} // namespace

void HttpHeaders::Add(std::string_view name, std::string_view value) { entries.emplace_back(Lower(name), value); }

std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
    std::string wanted = Lower(name);
    for (const auto& [key, value] : entries) {
        if (key == wanted) return value;
    }
    return std::nullopt;
}

} // namespace engine
