#pragma once

#include "common/RewardInfo.h"
#include "engine/core/Vector2.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One row element of a game table, read column by column with the table value syntax. A column
// that is missing or does not hold a value of its kind throws TableFormatError naming the file, the
// row, the column and the rule.
class TableRow {
public:
    // A column element of a row: its name and its text.
    struct Cell {
        std::string_view name;
        std::string_view value;
    };
    // A row's cells in its table's list of cells, and how many of its nodes are no column.
    struct Span {
        std::uint32_t first;
        std::uint32_t count;
        std::uint32_t strays;
    };
    // The table's index of columns: for the k-th column a reader asks a row for, the place in the
    // row where the row before held it. Found in the first rows, it makes every later lookup one
    // comparison of names in a table whose rows are written alike; the rows of a table share it.
    using Places = std::vector<std::uint32_t>;

    TableRow(std::span<const Cell> cells, int strays, std::string_view source, int position, Places& places)
        : source(source), cells(cells), strays(strays), position(position), places(places) {}

    // Appends the column elements of a parsed row to `cells`; the row's span of them.
    static Span Collect(pugi::xml_node row, std::vector<Cell>& cells);

    std::string_view Text(const char* column) const;
    std::int32_t Int(const char* column) const;
    float Float(const char* column) const;
    bool Bool(const char* column) const;
    // ":"-separated values, at least one.
    std::vector<std::int32_t> IntList(const char* column) const;
    std::vector<float> FloatList(const char* column) const;
    // ","-separated integers, exactly as many as asked for at least (the rest are ignored).
    std::vector<std::int32_t> IntTuple(const char* column, std::size_t count) const;
    // Two ","-separated decimals (the rest are ignored).
    engine::Vector2 Pair(const char* column) const;
    // The ","-separated pieces of a reward value; at least `minimum` of them (3, or 4 where the 4th is read).
    // The pieces stay valid until the next value of any row is split.
    const std::vector<std::string_view>& RewardValues(const char* column, std::size_t minimum = 3) const;
    // A reward from the first three pieces of a reward value.
    std::shared_ptr<RewardInfo> Reward(const char* column) const;
    std::shared_ptr<RewardInfo> MakeReward(const char* column, const std::vector<std::string_view>& values) const;
    std::int32_t IntPiece(const char* column, std::string_view piece) const;
    float FloatPiece(const char* column, std::string_view piece) const;

    // The number of column elements; any other node of the row (comment, text) is logged as a warning.
    int ElementChildCount() const;

    [[noreturn]] void Fail(std::string_view column, std::string_view rule) const;
    // What Fail reports: the file, the row, the column and the rule.
    static std::string Message(std::string_view source, int position, std::string_view column, std::string_view rule);

    const std::string_view source;

private:
    std::span<const Cell> cells;
    int strays;
    int position;
    Places& places;
    // How many columns the row has been asked for.
    mutable std::size_t reads = 0;
};
