/*
 * Checks the overlap test of circles and boxes against a table of placed pairs, then the
 * axis-aligned bounds of a turned box. A box is given by its centre, half extents and an angle in
 * radians.
 */
#include "engine/physics/Shape2D.h"

#include <gtest/gtest.h>

#include <numbers>

namespace engine::engine_physics_Shape2DTest {
namespace {

constexpr float Quarter = std::numbers::pi_v<float> / 4;

TEST(Shape2D, OverlapOfCirclesAndTurnedBoxes) {
    struct Case {
        const char* name;
        Shape2D a, b;
        bool overlaps;
    };
    // A box with half extents 1 turned by Quarter reaches 1.414 along x, so the circle whose left
    // edge is at 2.2 - 1 = 1.2 meets it but would miss an unturned box. In the diagonal pair the
    // centres are 2.83 apart and the boxes reach only 1 each along that line, so they miss
    // although their bounds overlap.
    const Case cases[] = {
        {"circles apart", Shape2D::Circle(0, 0, 1), Shape2D::Circle(2.5f, 0, 1), false},
        {"circles touching", Shape2D::Circle(0, 0, 1), Shape2D::Circle(2, 0, 1), true},
        {"circle inside circle", Shape2D::Circle(0, 0, 3), Shape2D::Circle(0.5f, 0, 0.1f), true},
        {"circle near box corner, outside", Shape2D::Circle(1.8f, 1.8f, 1), Shape2D::Box(0, 0, 1, 1, 0), false},
        {"circle on box side", Shape2D::Circle(1.9f, 0, 1), Shape2D::Box(0, 0, 1, 1, 0), true},
        {"circle reaches a turned box's corner", Shape2D::Circle(2.2f, 0, 1), Shape2D::Box(0, 0, 1, 1, Quarter), true},
        {"circle inside box", Shape2D::Circle(0, 0, 0.1f), Shape2D::Box(0, 0, 2, 2, 0), true},
        {"boxes apart", Shape2D::Box(0, 0, 1, 1, 0), Shape2D::Box(2.5f, 0, 1, 1, 0), false},
        {"turned box reaches across the gap", Shape2D::Box(0, 0, 1, 1, 0), Shape2D::Box(2.3f, 0, 1, 1, Quarter), true},
        {"turned boxes diagonal gap", Shape2D::Box(0, 0, 1, 1, Quarter), Shape2D::Box(2, 2, 1, 1, Quarter), false},
        {"thin boxes crossing", Shape2D::Box(0, 0, 3, 0.1f, 0), Shape2D::Box(0, 0, 0.1f, 3, 0), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps) << c.name;
        // The answer must not depend on which shape asks, so mixed pairs run as circle against box
        // and as box against circle.
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps) << c.name << " (swapped)";
    }
}

TEST(Shape2D, BoundsOfTurnedBoxCoverItsCorners) {
    const Aabb b = Shape2D::Box(1, 2, 1, 1, Quarter).Bounds();
    EXPECT_NEAR(b.minX, 1 - std::numbers::sqrt2_v<float>, 1e-5f);
    EXPECT_NEAR(b.maxY, 2 + std::numbers::sqrt2_v<float>, 1e-5f);
}

} // namespace
} // namespace engine::engine_physics_Shape2DTest
