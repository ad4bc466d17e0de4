#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orin::VestaPatch {

// The clips of one voice set: {"list": [clip names]}.
struct VoiceList {
    std::vector<std::string> list;

    // None, with a warning naming `source`, for text that is not a voice list; an entry that names
    // no clip (not a text, or empty) is left out with a warning.
    static std::optional<VoiceList> FromJson(std::string_view text, std::string_view source);
};

} // namespace Orin::VestaPatch
