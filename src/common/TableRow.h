#pragma once

#include "common/RewardInfo.h"
#include "common/RowBlock.h"
#include "engine/core/Vector2.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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
    // More columns than a row of any shipped table holds: the room the readers take for a row's
    // cells and places at once.
    static constexpr std::size_t ColumnRoom = 32;

    // `block`, when given, is where the row's records are made (see Make); it must outlive the row.
    TableRow(std::span<const Cell> cells, int strays, std::string_view source, int position, Places& places,
             RowBlock* block = nullptr)
        : source(source), cells(cells), strays(strays), position(position), places(places), block(block) {}

    // A record of this row: made in its table's block, or on its own without one.
    template <class T, class... Args> std::shared_ptr<T> Make(Args&&... args) const {
        if (block) return block->Make<T>(std::forward<Args>(args)...);
        return std::make_shared<T>(std::forward<Args>(args)...);
    }

    // Appends the column elements of a parsed row to `cells`; the row's span of them.
    static Span Collect(pugi::xml_node row, std::vector<Cell>& cells);

    std::string_view Text(std::string_view column) const;
    std::int32_t Int(std::string_view column) const;
    float Float(std::string_view column) const;
    bool Bool(std::string_view column) const;
    // ":"-separated values, at least one.
    std::vector<std::int32_t> IntList(std::string_view column) const;
    std::vector<float> FloatList(std::string_view column) const;
    // ","-separated integers, at least as many as `values` holds, read into it (the rest are ignored).
    void IntTuple(std::string_view column, std::span<std::int32_t> values) const;
    // Two ","-separated decimals (the rest are ignored).
    engine::Vector2 Pair(std::string_view column) const;
    // The ","-separated pieces of a reward value; at least `minimum` of them (3, or 4 where the 4th is read).
    // The pieces stay valid until the next value of any row is split.
    const std::vector<std::string_view>& RewardValues(std::string_view column, std::size_t minimum = 3) const;
    // A reward from the first three pieces of a reward value; RewardValue for a reward object the
    // row's record already holds.
    std::shared_ptr<RewardInfo> Reward(std::string_view column) const;
    RewardInfo RewardValue(std::string_view column) const;
    RewardInfo RewardValue(std::string_view column, const std::vector<std::string_view>& values) const;
    std::shared_ptr<RewardInfo> MakeReward(std::string_view column, const std::vector<std::string_view>& values) const;
    std::int32_t IntPiece(std::string_view column, std::string_view piece) const;
    float FloatPiece(std::string_view column, std::string_view piece) const;

    // The number of column elements; any other node of the row (comment, text) is logged as a warning.
    int ElementChildCount() const;

    [[noreturn]] void Fail(std::string_view column, std::string_view rule) const;
    // What Fail reports: the file, the row, the column and the rule.
    static std::string Message(std::string_view source, int position, std::string_view column, std::string_view rule);

    const std::string_view source;

private:
    // The column by name, the first of the name, learnt as the place of the row's `read`-th column
    // asked for; apart from Text, whose usual answer then needs no room of its own.
    [[gnu::noinline]] std::string_view Find(std::string_view column, std::size_t read) const;

    std::span<const Cell> cells;
    int strays;
    int position;
    Places& places;
    RowBlock* block;
    // How many columns the row has been asked for.
    mutable std::size_t reads = 0;
};
