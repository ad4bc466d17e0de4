#pragma once

#include "engine/formats/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Base64 with the standard alphabet and '=' padding. Encoding goes through OpenSSL; the decoder is
// our own and strict: the length must be a multiple of 4, only alphabet characters are allowed (no
// white space), and '=' only as the last one or two characters. Unused low bits of the last
// character are ignored, as .NET's decoder ignores them.
class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    static std::string Encode(std::string_view text);
    static Result<std::vector<uint8_t>> Decode(std::string_view text);
};

} // namespace engine
