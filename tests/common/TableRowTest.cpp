#include "common/TableRow.h"

#include "common/TableFormatError.h"
#include "engine/core/Culture.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace common_TableRowTest {

namespace {

// A row of one cell named "Value" holding `text`.
struct OneCell {
    explicit OneCell(std::string_view text) : cells{{{"Value", text}}} {}
    TableRow Row() { return TableRow(cells, 0, "Table.xml", 3, places); }

    std::array<TableRow::Cell, 1> cells;
    TableRow::Places places;
};

// Each text reads in a cell as the invariant culture's reading (`parse`) reads it, to the bit; a
// text that reading does not take breaks the row with the same message, ending in `rule`.
template <class T, class Parse, class Read>
void ExpectReadAsInvariant(std::span<const char* const> texts, Parse parse, Read read, const std::string& rule) {
    static_assert(sizeof(T) == sizeof(std::uint32_t));
    for (const char* text : texts) {
        T expected{};
        const bool ok = parse(text, expected);
        OneCell cell(text);
        if (ok) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read(cell.Row())), std::bit_cast<std::uint32_t>(expected)) << text;
        } else {
            try {
                read(cell.Row());
                ADD_FAILURE() << text << " was read";
            } catch (const TableFormatError& e) {
                EXPECT_EQ(std::string(e.what()),
                          "Table.xml: row 3, column \"Value\": \"" + std::string(text) + "\" " + rule);
            }
        }
    }
}

// An integer cell reads as the invariant culture reads the text, short plain digits included.
TEST(TableRowTest, IntegersReadAsTheInvariantCultureReadsThem) {
    static constexpr const char* texts[] = {
        "0",         "7",          "007",        "123456789",  "999999999",
        "000000000", "1234567890", "2147483647", "2147483648", "0000000000042",
        "-5",        "+5",         " 5",         "5 ",         "-2147483648",
        "",          "12a",        "1.0",        "٣",          "99999999999999999999",
        "-",         "-0",         "-999999999", "--5"};
    ExpectReadAsInvariant<int>(
        texts,
        [](const char* text, int& value) { return engine::TryParseInt(text, value, engine::Culture::Invariant()); },
        [](const TableRow& row) { return row.Int("Value"); }, "is not an integer");
}

// A decimal cell reads as the invariant culture reads the text, whole numbers of a few plain digits
// included (negative zero too).
TEST(TableRowTest, DecimalsReadAsTheInvariantCultureReadsThem) {
    static constexpr const char* texts[] = {"0",          "-0",       "7",        "007",      "-12",      "1234567",
                                            "9999999",    "-9999999", "12345678", "16777216", "16777217", "999999999",
                                            "2147483648", "0.5",      "-0.25",    "1.",       ".5",       "+5",
                                            " 5",         "5 ",       "",         "-",        "--5",      "1e3",
                                            "12a",        "1,5",      "Infinity", "٣"};
    ExpectReadAsInvariant<float>(
        texts,
        [](const char* text, float& value) { return engine::TryParseFloat(text, value, engine::Culture::Invariant()); },
        [](const TableRow& row) { return row.Float("Value"); }, "is not a decimal");
}

// Tuples fill the place they are given and need at least as many values; rewards read their
// first three values, in place or as a new object alike.
TEST(TableRowTest, TuplesAndRewardsReadTheirLeadingValues) {
    OneCell tuple("4,-5,6,extra");
    std::vector<std::int32_t> three(3, 0);
    tuple.Row().IntTuple("Value", three);
    EXPECT_EQ(three, (std::vector<std::int32_t>{4, -5, 6}));
    std::array<std::int32_t, 4> four{};
    try {
        OneCell("1,2,3").Row().IntTuple("Value", four);
        ADD_FAILURE() << "three values filled four";
    } catch (const TableFormatError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Table.xml: row 3, column \"Value\": holds 3 values separated by \",\", needs 4");
    }

    OneCell reward("2,17,300,50");
    const RewardInfo value = reward.Row().RewardValue("Value");
    const auto made = reward.Row().Reward("Value");
    for (const RewardInfo& read : {value, *made}) {
        EXPECT_EQ(read.rewardType, static_cast<RewardType>(2));
        EXPECT_EQ(read.rewardKind, 17);
        EXPECT_EQ(read.rewardCount, 300);
        EXPECT_EQ(read.rewardRandKind, -1);
    }
}

} // namespace

} // namespace common_TableRowTest
