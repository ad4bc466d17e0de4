#include "common/TableTextReader.h"

#include "common/PlainXml.h"

namespace {

// Whether one of the text's last two tags is a comment, a CDATA section or a document type ("<!"),
// none of which is plain wherever it stands. One after the rows (before or after the root's end
// tag) is found so before any row is read, which spares the text the reading of every row into the
// stores before it goes to the parser; one anywhere else stops the pass where it stands.
bool EndsInMarkupDeclaration(std::string_view text) {
    std::size_t end = text.size();
    for (int tag = 0; tag < 2 && end > 0; ++tag) {
        const std::size_t at = text.rfind('<', end - 1);
        if (at == std::string_view::npos) return false;
        if (at + 1 < text.size() && text[at + 1] == '!') return true;
        end = at;
    }
    return false;
}

} // namespace

bool TableTextReader::Read() {
    foundCells.clear();
    foundRows.clear();
    // A row of the shipped tables is about 30 bytes a column.
    foundCells.reserve(text.size() / 32);
    foundRows.reserve(text.size() / 512);
    return Read([this](std::span<const TableRow::Cell> row) {
        foundRows.push_back({static_cast<std::uint32_t>(foundCells.size()), static_cast<std::uint32_t>(row.size()), 0});
        foundCells.insert(foundCells.end(), row.begin(), row.end());
    });
}

bool TableTextReader::Start() {
    if (EndsInMarkupDeclaration(text)) return false;
    // The copy ends in NULs that stop every scan at the end without a bounds check.
    copy = PlainXml::MakeCopy(text);
    char* at = copy.get();
    copyEnd = at + text.size();
    rowCells.reserve(TableRow::ColumnRoom);
    names.reserve(TableRow::ColumnRoom);
    if (!PlainXml::Prolog(at, copyEnd)) return false;
    PlainXml::SkipSpace(at);
    if (*at != '<') return false;
    ++at;
    bool empty = false;
    if (!PlainXml::Same(PlainXml::ReadName(at), rootName) || !PlainXml::CloseStartTag(at, empty)) return false;
    // An empty root has no rows and no end tag: what follows it is read as after the end tag.
    rootOpen = !empty;
    next = at;
    return true;
}

TableTextReader::Step TableTextReader::Next() {
    char*& at = next;
    if (rootOpen) {
        // Between the rows only white space.
        PlainXml::SkipSpace(at);
        if (*at != '<') return Step::NotPlain;
        if (at[1] != '/') {
            bool emptyRow = false;
            // A row's start tag written plainly is known by one comparison; any other form is read
            // name first.
            if (PlainXml::StartsTag(at, copyEnd, rowName)) {
                at += rowName.size() + 2;
            } else {
                ++at;
                if (!PlainXml::Same(PlainXml::ReadName(at), rowName) || !PlainXml::CloseStartTag(at, emptyRow))
                    return Step::NotPlain;
            }
            rowCells.clear();
            if (!emptyRow && !ReadRow(at, copyEnd)) return Step::NotPlain;
            return Step::Row;
        }
        if (!PlainXml::EndTag(at, rootName)) return Step::NotPlain;
        rootOpen = false;
    }
    // After the root only white space.
    PlainXml::SkipSpace(at);
    return at == copyEnd ? Step::End : Step::NotPlain;
}

bool TableTextReader::ReadRow(char*& cursor, const char* end) {
    // Read through a local whose address is never taken: otherwise each cell written below could
    // be taken to change it, and it would live in memory.
    char* at = cursor;
    PlainXml::Run value;
    while (true) {
        // Between the columns only white space.
        PlainXml::SkipSpace(at);
        if (*at != '<') return false;
        if (at[1] == '/') {
            const bool closed = PlainXml::ClosesTag(at, end, rowName);
            cursor = at;
            return closed;
        }
        // The column found in this place of the row before is tried first: in a table whose rows
        // list their columns alike, each column is known by one comparison.
        const std::size_t place = rowCells.size();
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
            bool referenced = false;
            if (!PlainXml::ReadPlainRun(at, text)) {
                char* run = at;
                if (!PlainXml::ReadRun(run, end, value) || run == end) return false;
                at = run;
                text = value.decoded;
                referenced = value.hadReference;
            }
            if (!PlainXml::ClosesTag(at, end, name)) return false;
            // A text written as white space only is no text, as for the parser; a reference to a space
            // is text.
            if (referenced || !PlainXml::OnlySpace(text)) cell = text;
        }
        rowCells.push_back({name, cell});
    }
}
