/*
 * Checks the next download width against a table of failure and success counts.
 */
#include "VestaPatch/ParallelWidth.h"

#include <gtest/gtest.h>

namespace VestaPatch_ParallelWidthTest {

using Orin::VestaPatch::ParallelWidth;

TEST(ParallelWidth, NarrowsAboveThreeTenthsWidensBelowOneTenthWithinTwoToEight) {
    // Both bounds are exclusive: 3 of 10 failed and 1 of 10 failed leave 4 alone, while 1 of 11,
    // about 0.09, widens it to 5.
    struct Case {
        int width, failures, successes, expected;
    } cases[] = {
        {4, 4, 6, 3}, {4, 0, 10, 5}, {2, 10, 0, 2}, {8, 0, 10, 8}, {4, 3, 7, 4},
        {4, 1, 9, 4}, {4, 1, 10, 5}, {3, 5, 5, 2},  {7, 0, 12, 8}, {5, 2, 8, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParallelWidth::Next(c.width, c.failures, c.successes), c.expected)
            << c.width << " with " << c.failures << " of " << c.failures + c.successes << " failed";
}

} // namespace VestaPatch_ParallelWidthTest
