#include "common/TableTextReader.h"

#include "common/PlainXml.h"

bool TableTextReader::Read() {
    // The copy ends in NULs that stop every scan at the end without a bounds check.
    copy = PlainXml::MakeCopy(text);
    char* at = copy.get();
    const char* const end = at + text.size();
    if (!PlainXml::Prolog(at, end)) return false;
    PlainXml::SkipSpace(at);
    bool empty = false;
    if (*at != '<') return false;
    ++at;
    if (!PlainXml::Same(PlainXml::ReadName(at), rootName) || !PlainXml::CloseStartTag(at, empty)) return false;
    // A row of the shipped tables is about 30 bytes a column.
    foundCells.reserve(text.size() / 32);
    foundRows.reserve(text.size() / 512);
    while (!empty) {
        // Between the rows only white space.
        PlainXml::SkipSpace(at);
        if (*at != '<') return false;
        if (at[1] == '/') {
            if (!PlainXml::EndTag(at, rootName)) return false;
            break;
        }
        ++at;
        bool emptyRow = false;
        if (!PlainXml::Same(PlainXml::ReadName(at), rowName) || !PlainXml::CloseStartTag(at, emptyRow)) return false;
        if (emptyRow) {
            foundRows.push_back({static_cast<std::uint32_t>(foundCells.size()), 0, 0});
        } else if (!ReadRow(at, end)) {
            return false;
        }
    }
    // After the root only white space.
    PlainXml::SkipSpace(at);
    return at == end;
}

bool TableTextReader::ReadRow(char*& at, const char* end) {
    const auto first = static_cast<std::uint32_t>(foundCells.size());
    PlainXml::Run value;
    while (true) {
        // Between the columns only white space.
        PlainXml::SkipSpace(at);
        if (*at != '<') return false;
        if (at[1] == '/') {
            if (!PlainXml::EndTag(at, rowName)) return false;
            foundRows.push_back({first, static_cast<std::uint32_t>(foundCells.size()) - first, 0});
            return true;
        }
        // The column found in this place of the row before is tried first: in a table whose rows
        // list their columns alike, each column is known by one comparison.
        const std::size_t place = foundCells.size() - first;
        std::string_view name;
        bool empty = false;
        if (place < names.size() && PlainXml::StartsTag(at, end, names[place])) {
            name = names[place];
            at += name.size() + 2;
        } else {
            ++at;
            name = PlainXml::ReadName(at);
            if (name.empty() || !PlainXml::CloseStartTag(at, empty)) return false;
            if (place >= names.size()) names.resize(place + 1);
            names[place] = name;
        }
        std::string_view cell;
        if (!empty) {
            // A column holds text only: an element inside it is left to the parser.
            std::string_view text;
            if (!PlainXml::ReadPlainRun(at, text)) {
                if (!PlainXml::ReadRun(at, end, value) || at == end) return false;
                text = value.decoded;
            }
            if (!PlainXml::ClosesTag(at, end, name)) return false;
            // A text of white space only is no text, as for the parser.
            if (!PlainXml::OnlySpace(text)) cell = text;
        }
        foundCells.push_back({name, cell});
    }
}
