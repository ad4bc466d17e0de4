/*
 * Copies a text into a padded buffer, steps over its prolog and decodes runs of character data
 * inside that buffer. MakeCopy comes first, because the scans rely on the NULs it appends and the
 * decoding overwrites the bytes it reads. Prolog then moves the cursor past the declaration, and
 * ReadRun moves it from run to run. A false answer means the text is not plain enough for this
 * reader.
 */
#include "common/PlainXml.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Writes one to four bytes and returns the place after them. It does not check the code itself;
// Reference refuses surrogates and values above 0x10FFFF first. 0x20AC becomes E2 82 AC.
char* PutUtf8(char* out, std::uint32_t code) {
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (code >> 18));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// Returns -1 for a character that is no digit in the base, which ends the digit loop in Reference.
int DigitValue(char ch, bool hex) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (!hex) return -1;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Only the first text is folded, so the second must already be lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        if (ch != lower[i]) return false;
    }
    return true;
}

// A reference at `at` (its "&"): its text is written at `write`, which is never past `at`.
bool Reference(char*& at, const char* end, char*& write) {
    struct Named {
        std::string_view name;
        char text;
    };
    static constexpr std::array<Named, 5> Entities{
        {{"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}}};
    std::string_view rest(at + 1, static_cast<std::size_t>(end - at - 1));
    // The names include their semicolon, so "&lt" without one does not match.
    for (const Named& entity : Entities) {
        if (rest.starts_with(entity.name)) {
            at += 1 + entity.name.size();
            *write++ = entity.text;
            return true;
        }
    }
    if (!rest.starts_with('#')) return false;
    const bool hex = rest.size() > 1 && rest[1] == 'x';
    std::size_t digit = hex ? 2 : 1;
    const std::size_t first = digit;
    std::uint32_t code = 0;
    // Seven digits at most: the largest code point has seven decimal digits.
    for (int value = 0; digit < rest.size() && digit - first < 7 && (value = DigitValue(rest[digit], hex)) >= 0;
         ++digit)
        code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(value);
    // Refuses a reference with no digits, without its semicolon, or with an eighth digit, even if
    // the extra ones are leading zeros.
    if (digit == first || digit >= rest.size() || rest[digit] != ';') return false;
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
    // The reference is read whole before its text is written over it.
    at += 1 + digit + 1;
    // The shortest numeric reference takes four bytes, as in "&#9;", and the longer encodings need
    // longer references, so the output cannot overtake the reading.
    write = PutUtf8(write, code);
    return true;
}

} // namespace

std::unique_ptr<char[]> PlainXml::MakeCopy(std::string_view text) {
    auto copy = std::make_unique_for_overwrite<char[]>(text.size() + Block);
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!text.empty()) std::memcpy(copy.get(), text.data(), text.size());
    std::memset(copy.get() + text.size(), 0, Block);
    return copy;
}

bool PlainXml::Prolog(char*& at, const char* end) {
    static constexpr std::string_view Bom = "\xEF\xBB\xBF";
    // The cursor passes the byte order mark at once, so it may have moved even when the answer is
    // false.
    if (std::string_view(at, static_cast<std::size_t>(end - at)).starts_with(Bom)) at += Bom.size();
    std::string_view rest(at, static_cast<std::size_t>(end - at));
    if (!rest.starts_with("<?xml")) return true;
    // The character after "<?xml" tells a declaration from a processing instruction such as
    // "<?xml-stylesheet".
    if (rest.size() < 6 || !(PlainXml::IsSpace(rest[5]) || rest[5] == '?')) return false;
    std::size_t close = rest.find("?>");
    if (close == std::string_view::npos) return false;
    std::string_view declaration = rest.substr(0, close);
    // The length is given because a NUL would otherwise end the set after the carriage return.
    if (declaration.find_first_of(std::string_view("\r\0", 2)) != std::string_view::npos) return false;
    // Only a text that says it is UTF-8, or says nothing, is read as UTF-8 here.
    if (std::size_t named = declaration.find("encoding"); named != std::string_view::npos) {
        // Skips the 8 letters of "encoding". The equals sign and quote must follow directly; a
        // declaration with spaces there is refused.
        std::string_view value = declaration.substr(named + 8);
        if (!value.starts_with("=\"") && !value.starts_with("='")) return false;
        const char quote = value[1];
        value.remove_prefix(2);
        std::size_t closing = value.find(quote);
        if (closing == std::string_view::npos || !EqualsIgnoringCase(value.substr(0, closing), "utf-8")) return false;
    }
    at += close + 2;
    return true;
}

// On false the cursor stays where it was, but bytes after the first reference may already be
// overwritten, so a fallback must read the original text. On success the cursor stands on the "<"
// or at the end, and the decoded view points into the buffer.
bool PlainXml::ReadRun(char*& at, const char* end, Run& run) {
    char* read = at;
    char* const start = read;
    // Set at the first reference: from there on the decoded text is written behind the reading.
    char* write = nullptr;
    run.hadReference = false;
    run.hadBackslash = false;
    while (true) {
        char* const from = read;
        read = PlainXml::SkipPlain(read);
        if (write) {
            // The two ranges can overlap, hence memmove. In "a&lt;b" the "<" is written over the
            // "&", then "b" moves from offset 5 to 2, giving "a<b".
            std::memmove(write, from, static_cast<std::size_t>(read - from));
            write += read - from;
        }
        const char stop = *read;
        if (stop == '<') break;
        if (stop == '\\') {
            run.hadBackslash = true;
            if (write) *write++ = stop;
            ++read;
        } else if (stop == '&') {
            if (!write) write = read;
            if (!Reference(read, end, write)) return false;
            run.hadReference = true;
            // A backslash written as a reference makes a line break with an "n" after it too.
            if (write[-1] == '\\') run.hadBackslash = true;
        } else if (read == end) {
            break;
        } else {
            // Reached by a carriage return, or by a NUL that is not the closing one.
            return false;
        }
    }
    // Without a reference nothing was moved, and the run is simply the bytes between start and
    // read.
    run.decoded = {start, static_cast<std::size_t>((write ? write : read) - start)};
    at = read;
    return true;
}
