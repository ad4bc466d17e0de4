#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A packaged text or binary file: `bytes` as stored, `text` the same without a UTF-8
// byte-order mark.
struct TextAsset {
    std::string name;
    std::string text;
    std::vector<std::uint8_t> bytes;
};

} // namespace engine
