/*
 * Checks curves, binomials, eases and weighted picks against values worked out by hand. The curve
 * and ease tests need no random numbers. The pick tests first install a scripted source in
 * engine::Random, so that a chosen draw must lead to a known index. That source is shared by the
 * whole process, which is why the fixture puts the default back after each test.
 */
#include "common/MathfGraph.h"

#include "engine/core/Random.h"
#include "engine/core/ScriptedRandomSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace common_MathfGraphTest {

namespace {

using engine::Vector3;

// Compares each component within a tolerance, because the curve sums are rounded in float and
// seldom match exactly.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class MathfGraphTest : public ::testing::Test {
protected:
    // Without this, a script whose draws are used up would still be installed when the next test
    // asks for a random number.
    void TearDown() override { engine::Random::ResetSource(); }

    // Installs a source that hands out exactly these draws.
    static void Script(std::vector<double> draws) {
        engine::Random::SetSource(std::make_unique<engine::ScriptedRandomSource>(std::move(draws)));
    }
};

TEST_F(MathfGraphTest, QuadraticBezierLimitsTimeAtTheEndOnly) {
    const std::vector<Vector3> p{{0, 0, 0}, {1, 2, 0}, {4, 0, 1}};
    ExpectNear(MathfGraph::Bezier2(0.0f, p), p[0]);
    // Time beyond 1 is cut to 1, so the curve stops at its last point instead of running on.
    ExpectNear(MathfGraph::Bezier2(1.5f, p), p[2]);
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25: x = 0.5 * 1 + 0.25 * 4 = 1.5, y = 0.5 * 2 =
    // 1, z = 0.25 * 1.
    ExpectNear(MathfGraph::Bezier2(0.5f, p), {1.5f, 1.0f, 0.25f});
    // No lower limit: t = -1 gives 4 p0 - 4 p1 + p2.
    ExpectNear(MathfGraph::Bezier2(-1.0f, p), {0.0f, -8.0f, 1.0f});
}

TEST_F(MathfGraphTest, GeneralBezierMatchesTheFixedDegrees) {
    const std::vector<Vector3> two{{2, 0, 0}, {6, 4, 0}};
    // Two points make a straight line, so the result is a plain weighted mean: (3, 1, 0).
    ExpectNear(MathfGraph::Bezier(0.25f, two), two[0] * 0.75f + two[1] * 0.25f);
    const std::vector<Vector3> four{{0, 0, 0}, {1, 3, 0}, {3, 3, 0}, {4, 0, 2}};
    // The last time lies past the end, so both functions must also agree on how they treat t > 1.
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f, 1.2f}) {
        ExpectNear(MathfGraph::Bezier(t, four), MathfGraph::Bezier3(t, four));
    }
    const std::vector<Vector3> one{{5, 6, 7}};
    // A single point has degree 0 and weight 1, whatever the time.
    ExpectNear(MathfGraph::Bezier(0.7f, one), one[0]);
}

TEST_F(MathfGraphTest, BezierRejectsPointCountsOutsideItsTable) {
    EXPECT_THROW(MathfGraph::Bezier(0.5f, std::vector<Vector3>{}), std::invalid_argument);
    // Eleven points would need binomials of degree 10, and Binomial refuses n = 10. Ten points,
    // degree 9, is the largest curve that works.
    EXPECT_THROW(MathfGraph::Bezier(0.5f, std::vector<Vector3>(11)), std::invalid_argument);
    EXPECT_NO_THROW(MathfGraph::Bezier(0.5f, std::vector<Vector3>(10)));
    EXPECT_THROW(MathfGraph::Bezier2(0.5f, std::vector<Vector3>(2)), std::invalid_argument);
}

TEST_F(MathfGraphTest, Binomials) {
    struct Case {
        int n, k, value;
    };
    for (const Case& c : {Case{9, 4, 126}, Case{4, 0, 1}, Case{4, 4, 1}, Case{6, 2, 15}, Case{0, 0, 1}}) {
        EXPECT_EQ(MathfGraph::Binomial(c.n, c.k), c.value) << c.n << " " << c.k;
    }
    EXPECT_THROW(MathfGraph::Binomial(10, 1), std::invalid_argument);
}

TEST_F(MathfGraphTest, Eases) {
    struct Case {
        float (*ease)(float);
        float time;
        float value;
    };
    for (const Case& c : {
             // The two halves mirror each other: 2 * 0.25² = 0.125 on the way in, and 1 - 2 *
             // 0.25² = 0.875 on the way out. The elastic ease starts at 0 and ends at 1 but swings
             // below zero in between, so callers can't assume a result within 0 to 1.
             Case{MathfGraph::EaseInOutQuad, 0.5f, 0.5f},
             Case{MathfGraph::EaseInOutQuad, 0.25f, 0.125f},
             Case{MathfGraph::EaseInOutQuad, 0.75f, 0.875f},
             Case{MathfGraph::EaseInQuad, 0.5f, 0.25f},
             Case{MathfGraph::EaseOutQuad, 0.5f, 0.75f},
             Case{MathfGraph::EaseInSine, 1.0f, 1.0f},
             Case{MathfGraph::EaseOutSine, 1.0f, 1.0f},
             Case{MathfGraph::EaseInOutSine, 0.5f, 0.5f},
             Case{MathfGraph::EaseInElastic, 0.0f, 0.0f},
             Case{MathfGraph::EaseInElastic, 1.0f, 1.0f},
             Case{MathfGraph::EaseInElastic, 0.5f, -0.015625f},
             Case{MathfGraph::EaseInElastic, 0.9f, -0.25f},
         }) {
        EXPECT_NEAR(c.ease(c.time), c.value, 1e-5f) << c.time;
    }
}

// The float pick draws r from [1, S + 1]; each case scripts one draw and names the index it gives.
TEST_F(MathfGraphTest, FloatPickFollowsItsRanges) {
    // The running sums are 95.3, 97.3, 97.8 and 98, while r reaches 99. Index 0 loses the unit
    // below 1 and gains the one above 98, so its share is still 94.3 + 1 = 95.3 of 98.
    const std::vector<float> weights{95.3f, 2.0f, 0.0f, 0.0f, 0.5f, 0.2f}; // S = 98
    struct Case {
        double draw;
        int index;
    };
    for (const Case& c : {
             Case{1.0, 0}, Case{95.29, 0},  // index 0 covers [1, 95.3): one unit short of its weight
             Case{95.3, 1}, Case{97.29, 1}, // index 1: [95.3, 97.3), its full weight 2
             Case{97.3, 4}, Case{97.79, 4}, // indexes 2 and 3 weigh 0 and are skipped; index 4: 0.5
             Case{97.8, 5}, Case{97.99, 5}, // index 5: 0.2
             Case{98.05, 0}, Case{99.0, 0}, // the top unit no weight covers falls to index 0
         }) {
        Script({c.draw});
        EXPECT_EQ(MathfGraph::RandPattenValue(weights), c.index) << c.draw;
    }
}

TEST_F(MathfGraphTest, FloatPickWithZeroFirstWeightStillGivesZero) {
    const std::vector<float> weights{0.0f, 5.0f}; // S = 5, r in [1, 6]
    struct Case {
        double draw;
        int index;
    };
    // Index 1 gets (5 - 1) / 5 and index 0, weight 0, gets the top unit: 1 / 5.
    for (const Case& c : {Case{1.0, 1}, Case{4.99, 1}, Case{5.0, 0}, Case{6.0, 0}}) {
        Script({c.draw});
        EXPECT_EQ(MathfGraph::RandPattenValue(weights), c.index) << c.draw;
    }
}

TEST_F(MathfGraphTest, FloatPickOfNoWeightsGivesZero) {
    for (const std::vector<float>& weights : {std::vector<float>{}, std::vector<float>{0.0f, 0.0f}}) {
        // With S = 0 the range shrinks to [1, 1], no weight covers the draw, and the result falls
        // back to index 0.
        Script({1.0});
        EXPECT_EQ(MathfGraph::RandPattenValue(weights), 0);
    }
}

// The integer pick draws a from 1 to S inclusive.
TEST_F(MathfGraphTest, IntegerPickFollowsItsRanges) {
    // S = 4: index 0 weighs nothing and gets no draw, index 1 takes 1 to 3, and index 2 takes 4.
    const std::vector<int> weights{0, 3, 1};
    struct Case {
        int draw;
        int index;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 1}, Case{3, 1}, Case{4, 2}}) {
        Script({static_cast<double>(c.draw)});
        EXPECT_EQ(MathfGraph::RandPattenValue(weights), c.index) << c.draw;
    }
    // S = 7: index 0 takes 1 and 2, the zero weight in the middle is passed over, and index 2
    // takes 3 to 7.
    const std::vector<int> firstHeavy{2, 0, 5};
    for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{3, 2}, Case{7, 2}}) {
        Script({static_cast<double>(c.draw)});
        EXPECT_EQ(MathfGraph::RandPattenValue(firstHeavy), c.index) << c.draw;
    }
}

TEST_F(MathfGraphTest, IntegerPickAsksForTheWholeWeightRange) {
    // With the real generator, every draw stays within 1..S: weights {0, 3, 1} never give 0.
    engine::Random::InitState(7);
    const std::vector<int> weights{0, 3, 1};
    // Getting index 0 here would mean a draw outside the ranges of indexes 1 and 2.
    for (int i = 0; i < 200; ++i)
        EXPECT_NE(MathfGraph::RandPattenValue(weights), 0);
    // All zero: the draw is 1 and nothing is chosen.
    EXPECT_EQ(MathfGraph::RandPattenValue(std::vector<int>{0, 0}), 0);
}

} // namespace

} // namespace common_MathfGraphTest
