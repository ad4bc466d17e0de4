#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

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

    // A copy of the text followed by Block NULs.
    static std::unique_ptr<char[]> MakeCopy(std::string_view text);
    // Past a byte order mark and an XML declaration that says nothing or UTF-8; false for another.
    static bool Prolog(char*& at, const char* end);
    // The character data from `at` to the next "<" or the end, decoded in place; false at a byte
    // that is not plain or a reference that is not one of the plain ones.
    static bool ReadRun(char*& at, const char* end, Run& run);

    static bool Is(char ch, std::uint8_t kind) { return (Classes[static_cast<unsigned char>(ch)] & kind) != 0; }
    static bool IsSpace(char ch) { return Is(ch, Space); }
    static void SkipSpace(char*& at) {
        while (IsSpace(*at))
            ++at;
    }
    static bool OnlySpace(std::string_view text) {
        for (char ch : text)
            if (!IsSpace(ch)) return false;
        return true;
    }
    // Names are short: a loop beats a call to memcmp.
    static bool Same(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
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
};
