#pragma once

#include "common/TableRow.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

// Reads a game table text in one pass, without building an XML document, when the text is plain
// XML (see PlainXml) and laid out as the shipped tables are: the root element named as the table
// expects, holding only row elements of the row name, each holding only column elements with text.
// Any other text, well formed or broken, is for the XML parser, which reads it by the same rules
// and names what is wrong; where the plain read answers, its rows and cells are the parser's.
class TableTextReader {
public:
    // The text and the names are read where they are: they must outlive the reader.
    TableTextReader(std::string_view text, std::string_view rootName, std::string_view rowName)
        : text(text), rootName(rootName), rowName(rowName) {}

    // Reads the whole text, each row to `onRow` (called with a std::span<const TableRow::Cell>) as
    // soon as it is read; false when it is not plain, which it may find after some rows were handed
    // over. The list of cells is the reader's own, valid during the call; the names and texts it
    // points to live as long as the reader: the texts are decoded (entities) inside a copy of the
    // text. The caller's function is called directly, without a wrapper of its own per row.
    template <class OnRow> bool Read(OnRow&& onRow) {
        if (!Start()) return false;
        while (true) {
            switch (Next()) {
            case Step::Row:
                onRow(std::span<const TableRow::Cell>(rowCells));
                break;
            case Step::End:
                return true;
            case Step::NotPlain:
                return false;
            }
        }
    }
    // Reads the whole text into cells() and rows().
    bool Read();
    // The bytes of the text read so far: during a call to `onRow`, up to the end of its row.
    std::size_t BytesRead() const { return static_cast<std::size_t>(next - copy.get()); }
    const std::vector<TableRow::Cell>& cells() const { return foundCells; }
    const std::vector<TableRow::Span>& rows() const { return foundRows; }

private:
    enum class Step { Row, End, NotPlain };
    // Makes the copy and reads up to the root's first row; false when that part is not plain.
    bool Start();
    // Reads the next row into rowCells, or the root's end and what follows it.
    Step Next();
    bool ReadRow(char*& cursor, const char* end);

    std::string_view text;
    std::string_view rootName;
    std::string_view rowName;
    std::unique_ptr<char[]> copy;
    // Where the read stands in the copy, the copy's end, and whether the root's rows go on.
    char* next = nullptr;
    const char* copyEnd = nullptr;
    bool rootOpen = false;
    // The row being read.
    std::vector<TableRow::Cell> rowCells;
    std::vector<TableRow::Cell> foundCells;
    std::vector<TableRow::Span> foundRows;
    // The name of each column place, learnt from the rows read so far.
    std::vector<std::string_view> names;
};
