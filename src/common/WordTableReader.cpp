#include "common/WordTableReader.h"

#include "common/GlobalData.h"

#include "common/PlainXml.h"

#include <array>
#include <cstdint>

namespace {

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
    return PlainXml::Same(name, "WordKey") ? 0 : -1;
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

} // namespace

bool WordTableReader::Read() {
    // The copy ends in NULs that stop every scan at the end without a bounds check.
    copy = PlainXml::MakeCopy(text);
    char* at = copy.get();
    const char* const end = at + text.size();
    if (!PlainXml::Prolog(at, end)) return false;
    found.reserve(text.size() / 128);
    bool rootSeen = false;
    PlainXml::Run run;
    while (true) {
        // Character data outside the entries is not read; outside the root it may only be white space.
        if (!PlainXml::ReadRun(at, end, run)) return false;
        if (open.empty() && !PlainXml::OnlySpace(run.decoded)) return false;
        if (at == end) return open.empty() && rootSeen;
        if (open.empty()) {
            // A second top-level element.
            if (rootSeen) return false;
            rootSeen = true;
        }
        if (at[1] == '/') {
            if (open.empty() || !PlainXml::EndTag(at, open.back())) return false;
            open.pop_back();
            continue;
        }
        ++at;
        const std::string_view name = PlainXml::ReadName(at);
        bool empty = false;
        if (name.empty() || !PlainXml::CloseStartTag(at, empty)) return false;
        if (!PlainXml::Same(name, "entry")) {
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
    PlainXml::Run run;
    for (std::size_t child = 0;; ++child) {
        // Character data between the columns is not read.
        PlainXml::SkipSpace(at);
        if (*at != '<' && (!PlainXml::ReadRun(at, end, run) || at == end)) return false;
        if (at[1] == '/') {
            if (!PlainXml::EndTag(at, "entry") || filled != AllColumns) return false;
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
        if (slot >= 0 && PlainXml::StartsTag(at, end, ColumnNames[static_cast<std::size_t>(slot)])) {
            name = ColumnNames[static_cast<std::size_t>(slot)];
            at += name.size() + 2;
        } else {
            ++at;
            name = PlainXml::ReadName(at);
            // An entry inside an entry is left to the parser.
            if (name.empty() || !PlainXml::CloseStartTag(at, empty) || PlainXml::Same(name, "entry")) return false;
            slot = ColumnSlot(name);
            if (child < order.size()) order[child] = static_cast<std::int8_t>(slot);
        }
        // A column: its text, then its end tag.
        PlainXml::Run value;
        if (!empty && (!PlainXml::ReadRun(at, end, value) || at == end || !PlainXml::ClosesTag(at, end, name)))
            return false;
        if (slot < 0) continue;
        if (filled & (1u << slot)) return false;
        filled |= 1u << slot;
        // A text written as white space only is no text, as for the parser; a reference to a space is text.
        std::string_view text =
            !value.hadReference && PlainXml::OnlySpace(value.decoded) ? std::string_view() : value.decoded;
        // A key is taken only as it is written, so that a message about it quotes the file.
        if (slot == 0 && (value.hadReference || value.hadBackslash)) return false;
        slots[static_cast<std::size_t>(slot)] = value.hadBackslash ? WithLineBreaks(text) : text;
    }
}
