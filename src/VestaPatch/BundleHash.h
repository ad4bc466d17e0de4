#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Orin::VestaPatch {

// The hash a bundle record carries: the lower-case hex SHA-256 of the bundle file.
class BundleHash {
public:
    static std::string Of(std::string_view bytes);
    // Whether `recorded` is the hash of `bytes` (letter case aside); a missing hash matches nothing.
    static bool Matches(const std::optional<std::string>& recorded, std::string_view bytes);
    // Two hashes that are both present and equal: a missing hash equals no other.
    static bool Same(const std::optional<std::string>& a, const std::optional<std::string>& b);
};

} // namespace Orin::VestaPatch
