/*
 * Checks the positions that EnemyFormation::GetFormationPositions returns for a shape, centre,
 * count and spacing. The fixed shapes run through one table and a comparing helper, the staggered
 * grid is checked at chosen places, and random points are compared first with scripted draws and
 * then with their ranges. The function is called directly, without a scene; the state the tests
 * share is the global random source, which the random test replaces and puts back.
 */
#include "battle/enemy/EnemyFormation.h"

#include "engine/core/Random.h"
#include "engine/core/ScriptedRandomSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace battle_EnemyFormationTest {

namespace {

using engine::Vector3;

// The size check is an ASSERT, so a wrong count leaves this helper before the loop can index past
// the end of got. It returns from the helper alone, and the table goes on to its next shape.
void ExpectPositions(FormationType type, Vector3 center, int count, float spacing, const std::vector<Vector3>& want,
                     const char* what) {
    const std::vector<Vector3> got = EnemyFormation::GetFormationPositions(type, center, count, spacing);
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-5f) << what << " position " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-5f) << what << " position " << i;
        EXPECT_NEAR(got[i].z, want[i].z, 1e-5f) << what << " position " << i;
    }
}

TEST(EnemyFormationTest, EachShapePlacesItsUnitsAroundTheCentre) {
    const Vector3 c{1.0f, 2.0f, 0.5f};
    const float s = 0.8f;
    struct Case {
        FormationType type;
        int count;
        std::vector<Vector3> want;
        const char* what;
    };
    // With the centre's x at 1 and a spacing of 0.8, a line of three has offsets -0.8, 0 and 0.8,
    // hence x 0.2, 1.0 and 1.8. A type outside the list still returns count points, all at the
    // origin, while a count of zero or less returns none.
    const Case cases[] = {
        {FormationType::Line, 3, {{0.2f, 2.0f, 0.5f}, {1.0f, 2.0f, 0.5f}, {1.8f, 2.0f, 0.5f}}, "line"},
        // The middle position (count / 2) on the centre, the arms falling away.
        {FormationType::InvertedV,
         4,
         {{1.0f - 2 * s, 2.0f - 2 * s, 0.5f},
          {1.0f - s, 2.0f - s, 0.5f},
          {1.0f, 2.0f, 0.5f},
          {1.0f + s, 2.0f - s, 0.5f}},
         "inverted V"},
        {FormationType::V, 3, {{1.0f - s, 2.0f + s, 0.5f}, {1.0f, 2.0f, 0.5f}, {1.0f + s, 2.0f + s, 0.5f}}, "V"},
        // Centred on the exact middle, also for an even count.
        {FormationType::Wedge,
         4,
         {{1.0f - 1.5f * s, 2.0f - 1.5f * s, 0.5f},
          {1.0f - 0.5f * s, 2.0f - 0.5f * s, 0.5f},
          {1.0f + 0.5f * s, 2.0f - 0.5f * s, 0.5f},
          {1.0f + 1.5f * s, 2.0f - 1.5f * s, 0.5f}},
         "wedge"},
        {FormationType::Circle,
         4,
         {{1.0f + s, 2.0f, 0.5f}, {1.0f, 2.0f + s, 0.5f}, {1.0f - s, 2.0f, 0.5f}, {1.0f, 2.0f - s, 0.5f}},
         "circle"},
        {FormationType::Spiral,
         3,
         {{1.0f, 2.0f, 0.5f},
          {1.0f + 0.5f * s * std::cos(0.5f), 2.0f + 0.5f * s * std::sin(0.5f), 0.5f},
          {1.0f + s * std::cos(1.0f), 2.0f + s * std::sin(1.0f), 0.5f}},
         "spiral"},
        // t = 0: the heart's top notch; t = pi: its point.
        {FormationType::Heart,
         2,
         {{1.0f, 2.0f + s * 0.05f * 5.0f, 0.5f}, {1.0f, 2.0f - s * 0.05f * 17.0f, 0.5f}},
         "heart"},
        {FormationType::SineWave,
         3,
         {{1.0f - s, 2.0f + std::sin(-s * 0.5f) * s, 0.5f},
          {1.0f, 2.0f, 0.5f},
          {1.0f + s, 2.0f + std::sin(s * 0.5f) * s, 0.5f}},
         "sine wave"},
        // u runs from -spacing x count / 2 to +spacing x count / 2; y = (u / 10)^3 - u.
        {FormationType::CustomCurve,
         3,
         {{1.0f - 1.2f, 2.0f + (-0.12f * -0.12f * -0.12f) + 1.2f, 0.5f},
          {1.0f, 2.0f, 0.5f},
          {1.0f + 1.2f, 2.0f + 0.12f * 0.12f * 0.12f - 1.2f, 0.5f}},
         "custom curve"},
        // One unit of a custom curve stands at the curve's centre.
        {FormationType::CustomCurve, 1, {{1.0f, 2.0f, 0.5f}}, "custom curve of one"},
        {FormationType::End, 2, {{}, {}}, "a shape outside the list"},
        {FormationType::Line, 0, {}, "no units"},
        {FormationType::Grid, -3, {}, "a negative count"},
    };
    for (const Case& c0 : cases)
        ExpectPositions(c0.type, c, c0.count, s, c0.want, c0.what);
}

TEST(EnemyFormationTest, AGridOfTenHasFourColumnsAndThreeRowsWithEvenPlacesRaised) {
    // Four columns 0.8 apart start 1.5 columns left of the centre, at -1.2. The first of three
    // rows stands at 0.8, and an even index adds 0.1, which makes 0.9.
    const std::vector<Vector3> grid = EnemyFormation::GetFormationPositions(FormationType::Grid, {}, 10, 0.8f);
    ASSERT_EQ(grid.size(), 10u);
    EXPECT_NEAR(grid[0].x, -1.2f, 1e-5f);
    EXPECT_NEAR(grid[0].y, 0.9f, 1e-5f);
    // Row 2, column 1, an odd index.
    EXPECT_NEAR(grid[9].x, -0.4f, 1e-5f);
    EXPECT_NEAR(grid[9].y, -0.8f, 1e-5f);
    EXPECT_NEAR(grid[3].x, 1.2f, 1e-5f);
    EXPECT_NEAR(grid[3].y, 0.8f, 1e-5f);
    EXPECT_NEAR(grid[4].y, 0.1f, 1e-5f) << "row 1 is the middle row";
}

TEST(EnemyFormationTest, RandomPointsIgnoreTheCentreAndDrawXBeforeY) {
    // The draws are consumed as x, y, x, y: -5 and 14 make the first point, 4.5 and 10 the second.
    engine::Random::SetSource(
        std::make_unique<engine::ScriptedRandomSource>(std::initializer_list<double>{-5.0, 14.0, 4.5, 10.0}));
    const std::vector<Vector3> points =
        EnemyFormation::GetFormationPositions(FormationType::Rand, {100.0f, -50.0f, 3.0f}, 2, 7.0f);
    // Put back before the ASSERT below, which on failure would return with the script still
    // installed for later tests.
    engine::Random::ResetSource();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], Vector3(-5.0f, 14.0f, 0.0f));
    EXPECT_EQ(points[1], Vector3(4.5f, 10.0f, 0.0f));

    // The ordinary source now: 50 points must keep to the ranges although the centre lies far
    // outside them, and z is 0, not the centre's 3.
    for (const Vector3& p : EnemyFormation::GetFormationPositions(FormationType::Rand, {100.0f, -50.0f, 3.0f}, 50, 1)) {
        EXPECT_GE(p.x, -5.0f);
        EXPECT_LE(p.x, 5.0f);
        EXPECT_GE(p.y, 10.0f);
        EXPECT_LE(p.y, 14.0f);
        EXPECT_EQ(p.z, 0.0f);
    }
}

} // namespace

} // namespace battle_EnemyFormationTest
