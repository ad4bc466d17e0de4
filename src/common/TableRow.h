#pragma once

#include "common/RewardInfo.h"
#include "engine/core/Vector2.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One row element of a game table, read column by column with the table value syntax. A column
// that is missing or does not hold a value of its kind throws TableFormatError naming the file, the
// row, the column and the rule.
class TableRow {
public:
    TableRow(pugi::xml_node row, std::string_view source, int position)
        : source(source), row(row), position(position), next(row.first_child()) {}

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

    // The number of element children; any other child node (comment, text) is logged as a warning.
    int ElementChildCount() const;

    [[noreturn]] void Fail(std::string_view column, std::string_view rule) const;
    // What Fail reports: the file, the row, the column and the rule.
    static std::string Message(std::string_view source, int position, std::string_view column, std::string_view rule);

    const std::string_view source;

private:
    pugi::xml_node row;
    int position;
    // The element after the column read last, where the next lookup starts.
    mutable pugi::xml_node next;
};
