/*
 * Pins down the numeric rules of the vector types with small worked values: the length at which
 * normalizing gives up, the tolerance of ==, what conversions do to z, and the units and signs of
 * angles. Several checks use EXPECT_EQ on vectors and so rest on that tolerant ==.
 */
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

#include <gtest/gtest.h>

namespace engine_core_VectorTest {

using namespace engine;

TEST(Vector, NormalizedIsZeroAtOrBelowMagnitudeOneE5) {
    struct Case {
        Vector3 v;
        bool zero;
    };
    // The limit itself counts as zero: 1e-5 gives the zero vector, 2e-5 is scaled up to length 1.
    const Case cases[] = {
        {{1e-5f, 0.0f, 0.0f}, true}, {{0.0f, 9e-6f, 0.0f}, true}, {{2e-5f, 0.0f, 0.0f}, false}, {{3, 4, 0}, false}};
    for (const Case& c : cases) {
        Vector3 n = c.v.normalized();
        if (c.zero) {
            EXPECT_EQ(n.x, 0.0f);
            EXPECT_EQ(n.y, 0.0f);
        } else {
            EXPECT_NEAR(n.magnitude(), 1.0f, 1e-6f);
        }
    }
    EXPECT_EQ(Vector2(1e-6f, 0.0f).normalized().x, 0.0f);
    EXPECT_FLOAT_EQ(Vector2(3, 4).normalized().y, 0.8f);
}

TEST(Vector, EqualityWithinSquaredDistanceOneE10) {
    // A difference of 5e-6 squares to 2.5e-11, below 1e-10; the 2e-5 in the next line squares to
    // 4e-10, above it.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1.000005f, 2, 3));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1.00002f, 2, 3));
    EXPECT_TRUE(Vector2(0, 0) == Vector2(0, 9e-6f));
    EXPECT_TRUE(Vector2(0, 0) != Vector2(0, 2e-5f));
}

TEST(Vector, ZIsKeptThroughArithmeticAndNarrowingDropsIt) {
    Vector3 v(1, 2, 5);
    Vector3 moved = v + Vector3(1, 1, 0);
    EXPECT_EQ(moved.z, 5.0f);
    // Both conversions are implicit, so z can be lost in a plain assignment.
    Vector2 flat = v;
    EXPECT_EQ(flat.x, 1.0f);
    Vector3 widened = Vector2(4, 5);
    EXPECT_EQ(widened.z, 0.0f);
}

TEST(Vector, AnglesAreInDegrees) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float degrees;
    };
    // A zero vector has no direction; its angle is 0 rather than NaN.
    const Case cases[] = {{Vector3::up, Vector3::right, 90.0f},
                          {Vector3::up, Vector3::down, 180.0f},
                          {Vector3(1, 1, 0), Vector3::right, 45.0f},
                          {Vector3::zero, Vector3::right, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-3f);
    // Counterclockwise is positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-3f);
}

TEST(Vector, MoveTowardsLerpAndCross) {
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3.0f), Vector3(3, 0, 0));
    // A step longer than the distance stops at the target.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3.0f), Vector3(1, 0, 0));
    // The factor is clamped to 1.
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_FLOAT_EQ(Vector3::Distance({0, 0, 0}, {3, 4, 0}), 5.0f);
    // Length 5 is cut to 1 by dividing by 5, keeping the direction.
    EXPECT_EQ(Vector2::ClampMagnitude({3, 4}, 1.0f), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3)).w, 0.0f);
}

} // namespace engine_core_VectorTest
