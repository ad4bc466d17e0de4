#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The pieces of a one-pass read of plain XML, shared by the table readers that skip the XML
// parser: UTF-8 text (an XML declaration may say so), elements without attributes, character data
// with the five named entities and character references, and nothing else: no comment, CDATA
// section, processing instruction, document type, carriage return or NUL byte. Each piece reads
// from a copy of the text that ends in NULs (MakeCopy), so no scan needs a bounds check (the NUL is
// no name character and no white space); each answers false at anything that is not plain, and the
// caller leaves that text to the parser. The small pieces are inline: they run for every tag.
class PlainXml {
public:
    // The bytes a scan may read at once past the text's end.
    static constexpr std::size_t Block = 16;

    // Character classes: what a run of character data stops at (its end, a reference, a backslash,
    // a byte that is not plain), white space, and the ASCII name characters (a name with any other
    // byte is left to the parser).
    enum : std::uint8_t { Stop = 1, Space = 2, NameStart = 4, NameChar = 8 };
    static constexpr std::array<std::uint8_t, 256> Classes = [] {
        std::array<std::uint8_t, 256> classes{};
        for (unsigned char ch : {'<', '&', '\\', '\r', '\0'})
            classes[ch] |= Stop;
        for (unsigned char ch : {' ', '\t', '\n'})
            classes[ch] |= Space;
        for (int ch = 'a'; ch <= 'z'; ++ch)
            classes[ch] |= NameStart | NameChar;
        for (int ch = 'A'; ch <= 'Z'; ++ch)
            classes[ch] |= NameStart | NameChar;
        for (int ch = '0'; ch <= '9'; ++ch)
            classes[ch] |= NameChar;
        for (unsigned char ch : {'_', ':'})
            classes[ch] |= NameStart | NameChar;
        for (unsigned char ch : {'-', '.'})
            classes[ch] |= NameChar;
        return classes;
    }();

    // One run of character data, decoded in place.
    struct Run {
        std::string_view decoded;
        bool hadReference = false;
        bool hadBackslash = false;
    };

    // The first byte at or after `at` that ends a run of plain bytes; the text's closing NUL ends every
    // run, and the copy has room for a whole block of bytes after it.
    static char* SkipPlain(char* at) {
#if defined(__SSE2__)
        const __m128i lessThan = _mm_set1_epi8('<');
        const __m128i ampersand = _mm_set1_epi8('&');
        const __m128i backslash = _mm_set1_epi8('\\');
        const __m128i carriageReturn = _mm_set1_epi8('\r');
        const __m128i nul = _mm_setzero_si128();
        while (true) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i stops = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(block, lessThan), _mm_cmpeq_epi8(block, ampersand)),
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, backslash), _mm_cmpeq_epi8(block, carriageReturn)),
                             _mm_cmpeq_epi8(block, nul)));
            if (const int found = _mm_movemask_epi8(stops)) return at + __builtin_ctz(static_cast<unsigned>(found));
            at += Block;
        }
#else
        while (true) {
            if (Is(at[0], Stop)) return at;
            if (Is(at[1], Stop)) return at + 1;
            if (Is(at[2], Stop)) return at + 2;
            if (Is(at[3], Stop)) return at + 3;
            at += 4;
        }
#endif
    }

    // A copy of the text followed by Block NULs.
    static std::unique_ptr<char[]> MakeCopy(std::string_view text);
    // Past a byte order mark and an XML declaration that says nothing or UTF-8; false for another.
    static bool Prolog(char*& at, const char* end);
    // The character data from `at` to the next "<" or the end, decoded in place; false at a byte
    // that is not plain or a reference that is not one of the plain ones.
    static bool ReadRun(char*& at, const char* end, Run& run);
    // ReadRun for a run that is plain up to its "<", the common case, read without a call; `value`
    // holds the run. False for any other, which ReadRun then reads from the same place.
    static bool ReadPlainRun(char*& at, std::string_view& value) {
        char* const stop = SkipPlain(at);
        if (*stop != '<') return false;
        value = {at, static_cast<std::size_t>(stop - at)};
        at = stop;
        return true;
    }

    static bool Is(char ch, std::uint8_t kind) {
        return (Classes[static_cast<unsigned char>(ch)] & kind) != 0;
    }
    static bool IsSpace(char ch) {
        return Is(ch, Space);
    }
    // Past the white space at `at`. A run of it (a line break and an indent) is scanned a block at
    // a time; the copy's closing NULs end every run.
    static void SkipSpace(char*& at) {
        if (!IsSpace(*at)) return;
#if defined(__SSE2__)
        const __m128i space = _mm_set1_epi8(' ');
        const __m128i lineFeed = _mm_set1_epi8('\n');
        const __m128i tab = _mm_set1_epi8('\t');
        while (true) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i spaces =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, space), _mm_cmpeq_epi8(block, lineFeed)),
                             _mm_cmpeq_epi8(block, tab));
            if (const unsigned other = ~static_cast<unsigned>(_mm_movemask_epi8(spaces)) & 0xFFFFu) {
                at += __builtin_ctz(other);
                return;
            }
            at += Block;
        }
#else
        while (IsSpace(*at))
            ++at;
#endif
    }
    static bool OnlySpace(std::string_view text) {
        for (char ch : text)
            if (!IsSpace(ch)) return false;
        return true;
    }
    // Names are short: a few word compares inline beat a call to memcmp. A name of 4 to 8 bytes
    // is two overlapping 4-byte words; a longer one is 8-byte words, the last one overlapping the
    // word before; nothing is read outside either name.
    static bool Same(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        const char* x = a.data();
        const char* y = b.data();
        const std::size_t size = a.size();
        if (size >= 8) {
            const char* const lastX = x + size - 8;
            const char* const lastY = y + size - 8;
            for (; x < lastX; x += 8, y += 8)
                if (Word<std::uint64_t>(x) != Word<std::uint64_t>(y)) return false;
            return Word<std::uint64_t>(lastX) == Word<std::uint64_t>(lastY);
        }
        if (size >= 4)
            return Word<std::uint32_t>(x) == Word<std::uint32_t>(y) &&
                   Word<std::uint32_t>(x + size - 4) == Word<std::uint32_t>(y + size - 4);
        for (std::size_t i = 0; i < size; ++i)
            if (x[i] != y[i]) return false;
        return true;
    }

    // The name at `at`, and the white space after it; empty when no ASCII name starts there.
    static std::string_view ReadName(char*& at) {
        char* const start = at;
        char* read = at;
        if (!Is(*read, NameStart)) return {};
        while (Is(*++read, NameChar)) {
        }
        std::string_view name(start, static_cast<std::size_t>(read - start));
        SkipSpace(read);
        at = read;
        return name;
    }
    // The end of a start tag after its name: ">" or "/>" (`empty`); false for anything else.
    static bool CloseStartTag(char*& at, bool& empty) {
        empty = *at == '/';
        if (empty) ++at;
        if (*at != '>') return false;
        ++at;
        return true;
    }
    // The rest of an end tag from its "</": the name must be `name`.
    static bool EndTag(char*& at, std::string_view name) {
        at += 2;
        if (!Same(ReadName(at), name) || *at != '>') return false;
        ++at;
        return true;
    }
    // Whether `at` holds the start tag of `name` written plainly ("<name>").
    static bool StartsTag(const char* at, const char* end, std::string_view name) {
        return static_cast<std::size_t>(end - at) > name.size() + 1 && Same({at + 1, name.size()}, name) &&
               at[name.size() + 1] == '>';
    }
    // The end tag of `name` at `at` (its "<"), written plainly or with white space before its ">".
    static bool ClosesTag(char*& at, const char* end, std::string_view name) {
        if (at[1] != '/') return false;
        if (static_cast<std::size_t>(end - at) > name.size() + 2 && Same({at + 2, name.size()}, name) &&
            at[name.size() + 2] == '>') {
            at += name.size() + 3;
            return true;
        }
        return EndTag(at, name);
    }

private:
    template <class Unsigned> static Unsigned Word(const char* at) {
        Unsigned word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }
};
