/*
 * Pins the results of the Mathf helpers at the inputs where implementations tend to differ: ties
 * in rounding, NaN, values beyond a range, an empty range and negative operands. The tests share
 * no state, and the table-driven ones print the input or a label when a row fails.
 */
#include "engine/core/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine_core_MathfTest {

using namespace engine;

TEST(Mathf, RoundToIntSendsHalvesToEven) {
    struct Case {
        float value;
        int expected;
    };
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Rounding halves away from
    // zero would give 3 for 2.5.
    constexpr Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2}, {3.5f, 4}, {-0.5f, 0},
                              {-1.5f, -2}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
    for (const Case& c : cases)
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
}

TEST(Mathf, ClampPassesNaNThrough) {
    // NaN compares false with both bounds, so comparisons can let it through, while std::fmin and
    // std::fmax would return a bound instead.
    float nan = std::nanf("");
    EXPECT_TRUE(std::isnan(Mathf::Clamp(nan, 0.0f, 1.0f)));
    EXPECT_TRUE(std::isnan(Mathf::Clamp01(nan)));
    EXPECT_EQ(Mathf::Clamp(-3.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(3.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
}

TEST(Mathf, InterpolationAndStepping) {
    struct Case {
        const char* what;
        float actual;
        float expected;
    };
    // Repeat(-1, 3) is 2, where std::fmod would give -1. PingPong(3, 2) has gone 1 past the length
    // 2, so it is back at 1.
    const Case cases[] = {
        {"Lerp clamps t", Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f},
        {"LerpUnclamped extrapolates", Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f},
        {"InverseLerp", Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f},
        {"InverseLerp of an empty range", Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f},
        {"MoveTowards stops at the target", Mathf::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f},
        {"MoveTowards steps", Mathf::MoveTowards(0.0f, -1.0f, 0.25f), -0.25f},
        {"Repeat", Mathf::Repeat(7.5f, 3.0f), 1.5f},
        {"Repeat of negatives", Mathf::Repeat(-1.0f, 3.0f), 2.0f},
        {"PingPong rising", Mathf::PingPong(1.5f, 2.0f), 1.5f},
        {"PingPong falling", Mathf::PingPong(3.0f, 2.0f), 1.0f},
        {"SmoothStep middle", Mathf::SmoothStep(0.0f, 1.0f, 0.5f), 0.5f},
        {"Sign of zero", Mathf::Sign(0.0f), 1.0f},
        {"Sign of negative", Mathf::Sign(-0.1f), -1.0f},
        {"DeltaAngle wraps", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.actual, c.expected) << c.what;
    // A plain cast to int would give 0 in both cases.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
}

TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // The gap of 0.5 is only 5e-7 of the value, so it passes, while the much smaller gap of 0.001
    // at 1.0 does not.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

} // namespace engine_core_MathfTest
