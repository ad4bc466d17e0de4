/*
 * Checks the static Random functions and the generator class: fixed output for a seed, the bounds
 * of the int and float ranges, scripted values, and the draws that bypass an installed source. The
 * source and seed behind Random are shared by all its callers, so each test that uses them
 * declares a RandomReset before its first call. Tests that draw at random seed first or check only
 * properties that hold for any draw.
 */
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/ScriptedRandomSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <vector>

namespace engine_core_RandomTest {

using namespace engine;

namespace {

// Doing this in a destructor keeps a scripted source from reaching the next test even when a body
// leaves early. The source is reset before the seed is set, as in the tests.
struct RandomReset {
    ~RandomReset() {
        Random::ResetSource();
        Random::InitState(0);
    }
};

} // namespace

TEST(Random, SeedGivesAFixedSequenceOnEveryPlatform) {
    // Pinned outputs: a change of generator would silently change every recorded replay.
    struct Case {
        uint32_t seed;
        uint32_t first[3];
    };
    const Case cases[] = {{0, {1900725526u, 1900725046u, 559298752u}}, {42, {4076870683u, 2922739962u, 1700172395u}}};
    for (const Case& c : cases) {
        RandomGenerator generator(c.seed);
        for (uint32_t expected : c.first)
            EXPECT_EQ(generator.NextUInt(), expected) << "seed " << c.seed;
    }
    RandomReset reset;
    Random::InitState(42);
    // The declarators run in order, so a takes the first draw and b the next; the replay has to
    // draw in the same order.
    float a = Random::value(), b = Random::Range(0.0f, 10.0f);
    Random::InitState(42);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(0.0f, 10.0f), b);
}

TEST(Random, RangesStayInsideTheirBounds) {
    RandomReset reset;
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The int range leaves out its upper bound, so the possible values are -2, -1, 0, 1 and 2,
        // the five counted at the end.
        int n = Random::Range(-2, 3);
        EXPECT_GE(n, -2);
        EXPECT_LT(n, 3);
        seen.insert(n);
        // The float range takes its bounds in either order and may return both of them.
        float f = Random::Range(1.5f, -0.5f);
        EXPECT_GE(f, -0.5f);
        EXPECT_LE(f, 1.5f);
        float v = Random::value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST(Random, IntRangeEdgeCases) {
    struct Case {
        int a, b, only;
    };
    // An empty or reversed int range gives its first argument, so {5, 5} and {5, 2} both give 5.
    // In {3, 4} the top is excluded and only 3 is left.
    const Case cases[] = {{5, 5, 5}, {5, 2, 5}, {3, 4, 3}, {-1, 0, -1}};
    RandomReset reset;
    for (const Case& c : cases)
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(Random::Range(c.a, c.b), c.only) << c.a << ".." << c.b;
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 4294967295, which does not fit in an int, so a signed
        // subtraction would overflow.
        int n = Random::Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(n, INT32_MAX);
    }
}

TEST(Random, FloatRangeReachesBothEndsExactly) {
    // Replacing Value fixes the fraction that Range works from, so both ends can be hit at will.
    struct FixedValue : RandomGenerator {
        float t = 0;
        float Value() override { return t; }
    };
    struct Case {
        float a, b;
    };
    // The form a + (b - a) * t can miss b at t = 1. From -3.3 to 1e-7 the difference rounds to
    // 3.3, and adding a gives 0.
    const Case cases[] = {{0.1f, 0.7f}, {-3.3f, 1e-7f}, {0.7f, 0.1f}, {5.0f, 5.0f}};
    FixedValue g;
    for (const Case& c : cases) {
        g.t = 0;
        EXPECT_EQ(g.Range(c.a, c.b), c.a);
        g.t = 1;
        EXPECT_EQ(g.Range(c.a, c.b), c.b);
        g.t = 0.5f;
        EXPECT_GE(g.Range(c.a, c.b), std::min(c.a, c.b));
        EXPECT_LE(g.Range(c.a, c.b), std::max(c.a, c.b));
    }
}

TEST(Random, ScriptedSourceReturnsValuesInOrderThenThrows) {
    RandomReset reset;
    // Scripted numbers are the results themselves, not fractions to scale: Range(0.0f, 10.0f)
    // returns 7.5 as it stands.
    Random::SetSource(std::make_unique<ScriptedRandomSource>(std::initializer_list<double>{0.25, 3, 7.5}));
    EXPECT_EQ(Random::value(), 0.25f);
    EXPECT_EQ(Random::Range(0, 10), 3);
    EXPECT_EQ(Random::Range(0.0f, 10.0f), 7.5f);
    EXPECT_THROW(Random::value(), std::out_of_range);
    Random::ResetSource();
    Random::InitState(3);
    float a = Random::value();
    Random::InitState(3);
    EXPECT_EQ(Random::value(), a);
}

TEST(Random, MasksAndGuidsNeverDrawFromAnInstalledSource) {
    RandomReset reset;
    auto scripted = std::make_unique<ScriptedRandomSource>(std::initializer_list<double>{0.5});
    // Borrowed pointer, taken before ownership moves to Random; it stays usable while the source
    // is installed.
    ScriptedRandomSource* view = scripted.get();
    Random::SetSource(std::move(scripted));
    for (int i = 0; i < 100; ++i) {
        int mask = Random::MaskValue();
        EXPECT_GE(mask, 0);
        EXPECT_LE(mask, 0x7FFFFFFE);
    }
    std::string guid = Random::NewGuid();
    // The fixed 4 and the [89ab] digit are the version and variant marks of a random UUID.
    EXPECT_TRUE(
        std::regex_match(guid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << guid;
    EXPECT_NE(guid, Random::NewGuid());
    EXPECT_EQ(view->remaining(), 1u);
}

TEST(Random, InsideUnitShapesRejectPointsOutside) {
    RandomReset reset;
    Random::InitState(11);
    for (int i = 0; i < 500; ++i) {
        EXPECT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
        EXPECT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
    }
    // (0.9, 0.9) lies outside the circle and is drawn again; (0.5, -0.5) is kept.
    Random::SetSource(std::make_unique<ScriptedRandomSource>(std::initializer_list<double>{0.9, 0.9, 0.5, -0.5}));
    // 0.81 + 0.81 is 1.62, above 1, while 0.25 + 0.25 is 0.5.
    Vector2 p = Random::insideUnitCircle();
    EXPECT_EQ(p.x, 0.5f);
    EXPECT_EQ(p.y, -0.5f);
}

} // namespace engine_core_RandomTest
