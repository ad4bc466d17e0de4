/*
 * Checks how a time span splits into parts and prints, and how the factory functions turn
 * fractional units into ticks of 100 nanoseconds.
 */
#include "engine/core/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine_core_TimeSpanTest {

using namespace engine;

TEST(TimeSpan, ComponentsAndText) {
    struct Case {
        TimeSpan span;
        int days, hours, minutes, seconds, milliseconds;
        const char* text;
    };
    // A single argument is a tick count, three are hours, minutes and seconds, and five run from
    // days to milliseconds. Excess carries upwards: 90 seconds give 1 minute 30. Days and fraction
    // are printed only when not zero.
    const Case cases[] = {
        {TimeSpan(1, 2, 3, 4, 5), 1, 2, 3, 4, 5, "1.02:03:04.0050000"},
        {TimeSpan(0, 0, 90), 0, 0, 1, 30, 0, "00:01:30"},
        {-TimeSpan(0, 0, 1), 0, 0, 0, -1, 0, "-00:00:01"},
        {TimeSpan(25, 0, 0), 1, 1, 0, 0, 0, "1.01:00:00"},
        {TimeSpan(), 0, 0, 0, 0, 0, "00:00:00"},
        {TimeSpan(1), 0, 0, 0, 0, 0, "00:00:00.0000001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
        EXPECT_EQ(c.span.ToString(), c.text);
    }
    EXPECT_EQ(TimeSpan(0, 1, 30).TotalMinutes(), 1.5);
}

TEST(TimeSpan, FromUnitsRoundToTheMillisecond) {
    struct Case {
        TimeSpan span;
        int64_t ticks;
    };
    // One millisecond is 10000 ticks, and halves round away from zero: 2.5 becomes 3 ms, or 30000
    // ticks, while 0.4 ms becomes 0.
    const Case cases[] = {
        {TimeSpan::FromMilliseconds(2.5), 30000}, {TimeSpan::FromMilliseconds(-2.5), -30000},
        {TimeSpan::FromSeconds(0.0004), 0},       {TimeSpan::FromSeconds(1.5), 15000000},
        {TimeSpan::FromMinutes(2), 1200000000},   {TimeSpan::FromHours(-1), -36000000000},
        {TimeSpan::FromDays(0.5), 432000000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.span.Ticks(), c.ticks);
    EXPECT_THROW(TimeSpan::FromSeconds(NAN), std::out_of_range);
    // So many days exceed what 64-bit ticks can hold.
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::out_of_range);
}

} // namespace engine_core_TimeSpanTest
