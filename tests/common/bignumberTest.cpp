/*
 * Checks the conversion between amounts and short texts with a unit, in both directions. Each step
 * in the unit table stands for a factor of 1000, and the default table reaches far enough for the
 * largest double. The SI table is empty, so amounts that need a unit fail there: formatting warns
 * and gives "0", while parsing throws.
 */
#include "common/bignumber.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <limits>

namespace common_bignumberTest {

namespace {

using Type = bignumber::CurrencyType;

TEST(bignumberTest, UnitTableRunsToQuintupleU) {
    // Unit n means 1000^n. After "", K, M and B come 26 doubled letters from index 4, then 26
    // tripled ones from 30, and so on. Index 102 is 10^306, so 1e308 reads as 100UUUUU.
    const auto& units = bignumber::CurrencyUnits();
    EXPECT_EQ(units[0], "");
    EXPECT_EQ(units[3], "B");
    EXPECT_EQ(units[4], "AA");
    EXPECT_EQ(units[29], "ZZ");
    EXPECT_EQ(units[30], "AAA");
    EXPECT_EQ(units[82], "AAAAA");
    EXPECT_EQ(units[102], "UUUUU");
    EXPECT_TRUE(bignumber::SI.empty());
}

TEST(bignumberTest, FormatsAmounts) {
    struct Case {
        double number;
        const char* text;
    };
    // Below 1000 the fraction is cut off, so 999.9 gives 999 and -0.5 gives 0 without a sign. From
    // 1000 on the scaled amount is rounded to two decimals, so 12345678 gives 12.35M, and the
    // decimals are dropped when the scaled amount is whole, as in 50M.
    for (const Case& c : {
             Case{0.5, "0"},
             Case{-0.5, "0"},
             Case{0.0, "0"},
             Case{1.0, "1"},
             Case{999.0, "999"},
             Case{999.9, "999"},
             Case{1000.0, "1K"},
             Case{12340.0, "12.34K"},
             Case{-2500.0, "-2.50K"},
             Case{1e6, "1M"},
             Case{5e7, "50M"},
             Case{12345678.0, "12.35M"},
             Case{1.5e12, "1.50AA"},
             Case{std::numeric_limits<double>::infinity(), "Infinity"},
             Case{1e308, "100UUUUU"},
         }) {
        EXPECT_EQ(bignumber::ToCurrencyString(c.number, Type::Default), c.text) << c.number;
    }
}

TEST(bignumberTest, AmountsWithoutAUnitWarnAndGiveZero) {
    engine::LogCapture log;
    EXPECT_EQ(bignumber::ToCurrencyString(2000.0, Type::SI), "0");
    EXPECT_EQ(bignumber::ToCurrencyString(5.0, Type::SI), "0");
    EXPECT_EQ(bignumber::ToCurrencyString(std::numeric_limits<double>::quiet_NaN(), Type::Default), "0");
    EXPECT_EQ(log.Count(engine::LogType::Warning, "Failed - ToCurrencyString(2000)"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "Failed - ToCurrencyString(NaN)"), 1);
    EXPECT_EQ(bignumber::ToCurrencyString(0.5, Type::SI), "0");
}

TEST(bignumberTest, ParsesShortTexts) {
    struct Case {
        const char* text;
        double amount;
    };
    // The number is multiplied by 1000 to the power of the unit's index: AA is index 4, so 1.50AA
    // is 1.5 * 10^12.
    for (const Case& c :
         {Case{"12.35K", 12350.0}, Case{"42", 42.0}, Case{"1.50AA", 1.5e12}, Case{"-2.5K", -2500.0}, Case{"3M", 3e6}}) {
        EXPECT_DOUBLE_EQ(bignumber::ToCurrencyDouble(c.text, Type::Default), c.amount) << c.text;
    }
    // A text without a unit needs no table entry, so it parses even with the empty SI table.
    EXPECT_DOUBLE_EQ(bignumber::ToCurrencyDouble("7", Type::SI), 7.0);
}

TEST(bignumberTest, UnparsableTextsFail) {
    struct Case {
        const char* text;
        Type type;
    };
    // In order: no number, a unit that is not in the table, an empty text, a unit looked up in the
    // empty SI table, and a malformed number. They share one message.
    for (const Case& c : {Case{"K", Type::Default}, Case{"5XY", Type::Default}, Case{"", Type::Default},
                          Case{"5K", Type::SI}, Case{"1.2.3", Type::Default}}) {
        try {
            bignumber::ToCurrencyDouble(c.text, c.type);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Failed currency string") << c.text;
        }
    }
}

} // namespace

} // namespace common_bignumberTest
