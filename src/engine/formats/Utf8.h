#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 text as the engine keeps it, and UTF-16 for code that needs .NET string lengths and
// indices. Invalid input never fails: each maximal invalid subsequence (Unicode's recommended
// practice, which .NET follows) becomes U+FFFD, and so does a lone surrogate in UTF-16.
class Utf8 {
public:
    static bool IsValid(std::string_view text);
    static std::string Sanitize(std::string_view text);
    static std::u16string ToUtf16(std::string_view text);
    static std::string FromUtf16(std::u16string_view text);
    // The .NET length of the text: its count of UTF-16 code units.
    static size_t Utf16Length(std::string_view text);
    // Appends the UTF-8 form of a code point (U+FFFD for a surrogate or a value above U+10FFFF).
    static void Append(std::string& out, char32_t codePoint);
    // Decodes the code point at `at` and moves past it; false (and U+FFFD) for an invalid
    // sequence, past which `at` then moves. `at` must be below text.size().
    static bool Next(std::string_view text, size_t& at, char32_t& codePoint);
};

} // namespace engine
