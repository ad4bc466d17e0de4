/*
 * Decodes and encodes UTF-8 one code point at a time and converts to and from UTF-16. Next is the
 * single decoder: validation, cleaning, conversion and length counting all loop over it, so they
 * agree on where a bad sequence ends. Append is the single encoder and replaces code points that
 * have no UTF-8 form. No state is kept between calls beyond the caller's offset.
 */
#include "engine/formats/Utf8.h"

namespace engine {

namespace {

// Per lead byte: how many continuation bytes follow and the range allowed for the first of them
// (which rules out overlong forms, surrogates and values above U+10FFFF).
struct Lead {
    unsigned char from, to;
    int continuations;
    unsigned char firstLow, firstHigh;
};

// Lead bytes in no row, 80 to C1 and F5 to FF, cannot start a sequence.
constexpr Lead Leads[] = {
    {0xC2, 0xDF, 1, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0xA0, 0xBF}, {0xE1, 0xEC, 2, 0x80, 0xBF}, {0xED, 0xED, 2, 0x80, 0x9F},
    {0xEE, 0xEF, 2, 0x80, 0xBF}, {0xF0, 0xF0, 3, 0x90, 0xBF}, {0xF1, 0xF3, 3, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x80, 0x8F},
};

constexpr char32_t Replacement = 0xFFFD;

} // namespace

// Reads at least one byte on each call, so loops over it always end, even on bad input.
bool Utf8::Next(std::string_view text, size_t& at, char32_t& codePoint) {
    unsigned char b = static_cast<unsigned char>(text[at++]);
    if (b < 0x80) {
        codePoint = b;
        return true;
    }
    // Set ahead so that each early return below leaves U+FFFD. Callers can then ignore the result
    // and use the code point as it is.
    codePoint = Replacement;
    const Lead* lead = nullptr;
    for (const Lead& l : Leads)
        if (b >= l.from && b <= l.to) lead = &l;
    if (!lead) return false;
    // The mask keeps the lead's payload: 5, 4 or 3 bits for 1, 2 or 3 continuations. E2 82 AC
    // starts with 2, grows to 82 and ends as U+20AC.
    char32_t value = b & (0x3F >> lead->continuations);
    for (int k = 0; k < lead->continuations; ++k) {
        if (at >= text.size()) return false;
        unsigned char c = static_cast<unsigned char>(text[at]);
        unsigned char low = k == 0 ? lead->firstLow : 0x80, high = k == 0 ? lead->firstHigh : 0xBF;
        // The offending byte is not consumed, as it may start a sequence of its own: E2 82 41
        // gives U+FFFD and then "A".
        if (c < low || c > high) return false;
        value = (value << 6) | (c & 0x3F);
        ++at;
    }
    codePoint = value;
    return true;
}

// Picks the shortest form: U+00E9 becomes C3 A9 and U+1F600 becomes F0 9F 98 80.
void Utf8::Append(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = Replacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool Utf8::IsValid(std::string_view text) {
    char32_t cp;
    for (size_t at = 0; at < text.size();)
        if (!Next(text, at, cp)) return false;
    return true;
}

std::string Utf8::Sanitize(std::string_view text) {
    if (IsValid(text)) return std::string(text);
    std::string out;
    // Only a first guess: one bad byte grows to the three of U+FFFD, and the string grows further
    // if needed.
    out.reserve(text.size() + 8);
    char32_t cp;
    for (size_t at = 0; at < text.size();) {
        Next(text, at, cp);
        Append(out, cp);
    }
    return out;
}

std::u16string Utf8::ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for the whole result, since no sequence gives more UTF-16 units than it has bytes.
    out.reserve(text.size());
    char32_t cp;
    for (size_t at = 0; at < text.size();) {
        Next(text, at, cp);
        if (cp >= 0x10000) {
            // The remaining 20 bits are split into two halves of 10: U+1F600 leaves F600, which
            // gives D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf8::FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // The bounds test comes before the look at the next unit, so a high surrogate at the very
        // end is treated as alone.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        Append(out, cp); // a lone surrogate becomes U+FFFD here
    }
    return out;
}

// Must count as ToUtf16 writes: two units from U+10000 up, and one for anything else, including
// each invalid sequence.
size_t Utf8::Utf16Length(std::string_view text) {
    size_t length = 0;
    char32_t cp;
    for (size_t at = 0; at < text.size();) {
        Next(text, at, cp);
        length += cp >= 0x10000 ? 2 : 1;
    }
    return length;
}

} // namespace engine
