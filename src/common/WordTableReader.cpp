#include "common/WordTableReader.h"

#include "common/GlobalData.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Character classes of plain XML: what a run of character data stops at (its end, a reference, a
// backslash, a byte that is not plain), white space, and the ASCII name characters (a name with any
// other byte is left to the parser).
enum : std::uint8_t { Stop = 1, Space = 2, NameStart = 4, NameChar = 8 };

constexpr std::array<std::uint8_t, 256> Classes = [] {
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

// The bytes a scan may read at once.
constexpr std::size_t Block = 16;

bool Is(char ch, std::uint8_t kind) {
    return (Classes[static_cast<unsigned char>(ch)] & kind) != 0;
}

// The first byte at or after `at` that ends a run of plain bytes; the text's closing NUL ends every
// run, and the copy has room for a whole block of bytes after it.
char* SkipPlain(char* at) {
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

// Names are short: a loop beats a call to memcmp.
bool Same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

constexpr unsigned AllColumns = (1u << (1 + WordTable::LanguageCount)) - 1;

// The columns by slot: the key, then the languages.
constexpr std::array<std::string_view, 1 + WordTable::LanguageCount> ColumnNames = [] {
    std::array<std::string_view, 1 + WordTable::LanguageCount> names{"WordKey"};
    for (std::size_t language = 0; language < WordTable::LanguageCount; ++language)
        names[language + 1] = GlobalData::LanguageNames[language];
    return names;
}();

// The languages' names are two letters: each is told by its two bytes as one number.
constexpr unsigned TwoLetters(char first, char second) {
    return static_cast<unsigned char>(first) << 8 | static_cast<unsigned char>(second);
}

constexpr std::array<unsigned, WordTable::LanguageCount> LanguageCodes = [] {
    std::array<unsigned, WordTable::LanguageCount> codes{};
    for (std::size_t language = 0; language < codes.size(); ++language) {
        const std::string_view name = GlobalData::LanguageNames[language];
        codes[language] = name.size() == 2 ? TwoLetters(name[0], name[1]) : 0;
    }
    return codes;
}();

// The slot of a column: 0 for the key, 1 + the language for a word, -1 for any other element.
int ColumnSlot(std::string_view name) {
    if (name.size() == 2) {
        const unsigned code = TwoLetters(name[0], name[1]);
        for (std::size_t language = 0; language < LanguageCodes.size(); ++language)
            if (code == LanguageCodes[language]) return static_cast<int>(language) + 1;
        return -1;
    }
    return Same(name, "WordKey") ? 0 : -1;
}

bool OnlySpace(std::string_view text) {
    for (char ch : text)
        if (!Is(ch, Space)) return false;
    return true;
}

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

int DigitValue(char ch, bool hex) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (!hex) return -1;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Every backslash-n of the text becomes a line break, in place; the shortened text.
std::string_view WithLineBreaks(std::string_view text) {
    std::size_t at = text.find("\\n");
    if (at == std::string_view::npos) return text;
    char* out = const_cast<char*>(text.data()) + at;
    for (std::size_t read = at; read < text.size(); ++read) {
        if (text[read] == '\\' && read + 1 < text.size() && text[read + 1] == 'n') {
            *out++ = '\n';
            ++read;
        } else {
            *out++ = text[read];
        }
    }
    return {text.data(), static_cast<std::size_t>(out - text.data())};
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        if (ch != lower[i]) return false;
    }
    return true;
}

// One run of character data, decoded in place.
struct Run {
    std::string_view decoded;
    bool hadReference = false;
    bool hadBackslash = false;
};

// The name at `at`, and the white space after it; empty when no name starts there. The scans need
// no bounds checks: the text's closing NUL is no name character and no white space.
std::string_view ReadName(char*& at) {
    char* const start = at;
    char* read = at;
    if (!Is(*read, NameStart)) return {};
    while (Is(*++read, NameChar)) {
    }
    std::string_view name(start, static_cast<std::size_t>(read - start));
    while (Is(*read, Space))
        ++read;
    at = read;
    return name;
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
    if (digit == first || digit >= rest.size() || rest[digit] != ';') return false;
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
    // The reference is read whole before its text is written over it.
    at += 1 + digit + 1;
    write = PutUtf8(write, code);
    return true;
}

// The character data from `at` to the next "<" or the end; false at a byte that is not plain.
bool ReadRun(char*& at, const char* end, Run& run) {
    char* read = at;
    char* const start = read;
    // Set at the first reference: from there on the decoded text is written behind the reading.
    char* write = nullptr;
    run.hadReference = false;
    run.hadBackslash = false;
    while (true) {
        char* const from = read;
        read = SkipPlain(read);
        if (write) {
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
            return false;
        }
    }
    run.decoded = {start, static_cast<std::size_t>((write ? write : read) - start)};
    at = read;
    return true;
}

// The end of a start tag after its name: ">" or "/>" (`empty`); false for anything else.
bool CloseStartTag(char*& at, bool& empty) {
    empty = *at == '/';
    if (empty) ++at;
    if (*at != '>') return false;
    ++at;
    return true;
}

// The rest of an end tag from its "</": the name must be `name`.
bool EndTag(char*& at, std::string_view name) {
    at += 2;
    if (!Same(ReadName(at), name) || *at != '>') return false;
    ++at;
    return true;
}

// Whether `at` holds the start tag of `name` written plainly ("<name>").
bool StartsTag(const char* at, const char* end, std::string_view name) {
    return static_cast<std::size_t>(end - at) > name.size() + 1 && Same({at + 1, name.size()}, name) &&
           at[name.size() + 1] == '>';
}

// The end tag of `name` at `at` (its "<"), written plainly or with white space before its ">".
bool ClosesTag(char*& at, const char* end, std::string_view name) {
    if (at[1] != '/') return false;
    if (static_cast<std::size_t>(end - at) > name.size() + 2 && Same({at + 2, name.size()}, name) &&
        at[name.size() + 2] == '>') {
        at += name.size() + 3;
        return true;
    }
    return EndTag(at, name);
}

bool Declaration(char*& at, const char* end) {
    std::string_view rest(at, static_cast<std::size_t>(end - at));
    if (!rest.starts_with("<?xml")) return true;
    if (rest.size() < 6 || !(Is(rest[5], Space) || rest[5] == '?')) return false;
    std::size_t close = rest.find("?>");
    if (close == std::string_view::npos) return false;
    std::string_view declaration = rest.substr(0, close);
    if (declaration.find_first_of(std::string_view("\r\0", 2)) != std::string_view::npos) return false;
    // Only a text that says it is UTF-8, or says nothing, is read as UTF-8 here.
    if (std::size_t named = declaration.find("encoding"); named != std::string_view::npos) {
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

} // namespace

bool WordTableReader::Read() {
    // The copy ends in NULs that stop every scan at the end without a bounds check.
    copy = std::make_unique_for_overwrite<char[]>(text.size() + Block);
    if (!text.empty()) std::memcpy(copy.get(), text.data(), text.size());
    std::memset(copy.get() + text.size(), 0, Block);
    char* at = copy.get();
    const char* const end = at + text.size();
    static constexpr std::string_view Bom = "\xEF\xBB\xBF";
    if (text.starts_with(Bom)) at += Bom.size();
    if (!Declaration(at, end)) return false;
    found.reserve(text.size() / 128);
    bool rootSeen = false;
    Run run;
    while (true) {
        // Character data outside the entries is not read; outside the root it may only be white space.
        if (!ReadRun(at, end, run)) return false;
        if (open.empty() && !OnlySpace(run.decoded)) return false;
        if (at == end) return open.empty() && rootSeen;
        if (open.empty()) {
            // A second top-level element.
            if (rootSeen) return false;
            rootSeen = true;
        }
        if (at[1] == '/') {
            if (open.empty() || !EndTag(at, open.back())) return false;
            open.pop_back();
            continue;
        }
        ++at;
        const std::string_view name = ReadName(at);
        bool empty = false;
        if (name.empty() || !CloseStartTag(at, empty)) return false;
        if (!Same(name, "entry")) {
            if (!empty) open.push_back(name);
        } else if (empty || !ReadEntry(at, end)) {
            // An entry without columns lacks them all.
            return false;
        }
    }
}

bool WordTableReader::ReadEntry(char*& at, const char* end) {
    std::array<std::string_view, ColumnNames.size()> slots;
    unsigned filled = 0;
    Run run;
    for (std::size_t child = 0;; ++child) {
        // Character data between the columns is not read.
        while (Is(*at, Space))
            ++at;
        if (*at != '<' && (!ReadRun(at, end, run) || at == end)) return false;
        if (at[1] == '/') {
            if (!EndTag(at, "entry") || filled != AllColumns) return false;
            Entry entry{slots[0], {}};
            for (std::size_t language = 0; language < WordTable::LanguageCount; ++language)
                entry.words[language] = slots[language + 1];
            found.push_back(entry);
            return true;
        }
        // The column found in this place of the entry before is tried first: in a table whose
        // entries list their columns alike, each column is known by one comparison.
        int slot = child < order.size() ? order[child] : -1;
        std::string_view name;
        bool empty = false;
        if (slot >= 0 && StartsTag(at, end, ColumnNames[static_cast<std::size_t>(slot)])) {
            name = ColumnNames[static_cast<std::size_t>(slot)];
            at += name.size() + 2;
        } else {
            ++at;
            name = ReadName(at);
            // An entry inside an entry is left to the parser.
            if (name.empty() || !CloseStartTag(at, empty) || Same(name, "entry")) return false;
            slot = ColumnSlot(name);
            if (child < order.size()) order[child] = static_cast<std::int8_t>(slot);
        }
        // A column: its text, then its end tag.
        Run value;
        if (!empty && (!ReadRun(at, end, value) || at == end || !ClosesTag(at, end, name))) return false;
        if (slot < 0) continue;
        if (filled & (1u << slot)) return false;
        filled |= 1u << slot;
        // A text of white space only is no text, as for the parser.
        std::string_view text = OnlySpace(value.decoded) ? std::string_view() : value.decoded;
        // A key is taken only as it is written, so that a message about it quotes the file.
        if (slot == 0 && (value.hadReference || value.hadBackslash)) return false;
        slots[static_cast<std::size_t>(slot)] = value.hadBackslash ? WithLineBreaks(text) : text;
    }
}
