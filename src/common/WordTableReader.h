#pragma once

#include "common/WordTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// Reads a word table text in one pass, without building an XML document, when the text is plain
// XML: UTF-8 (an XML declaration may say so), elements without attributes, character data with the
// five named entities and character references, and nothing else: no comment, CDATA section,
// processing instruction, document type, carriage return or NUL byte. Every entry must hold the key
// and the six languages once each, as text only. Any other text, well formed or broken, is for the
// XML parser, which reads it by the same rules and names what is wrong; where the plain read
// answers, it gives the words the parser's reading gives.
class WordTableReader {
public:
    struct Entry {
        std::string_view key;
        WordTable::Words words;
    };

    explicit WordTableReader(std::string_view text) : text(text) {}

    // Reads the whole text; false when it is not plain. The texts of the entries are decoded
    // (entities, and backslash-n as a line break) inside a copy of the text that TakeText hands over.
    bool Read();
    const std::vector<Entry>& entries() const { return found; }
    std::unique_ptr<char[]> TakeText() { return std::move(copy); }
    std::size_t textSize() const { return text.size(); }

private:
    bool ReadEntry(char*& at, const char* end);

    std::string_view text;
    std::unique_ptr<char[]> copy;
    // The elements open around the one being read, outside the entries.
    std::vector<std::string_view> open;
    std::vector<Entry> found;
    // The slot of each column place, learnt from the entries read so far (-1: not a column).
    std::array<std::int8_t, 16> order{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};
