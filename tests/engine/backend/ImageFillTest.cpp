/*
 * Checks the triangle lists ImageFill::Triangles returns for a partly filled picture, read as
 * corner points in a unit square with y pointing up. Area and Covers reduce a list to what the
 * tests compare: how much of the square is filled, and whether a given point is. The table test
 * needs both, since the right area could still lie on the wrong side. The second test follows the
 * area alone as the amount grows.
 */
#include "engine/backend/ImageFill.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::engine_backend_ImageFillTest {
namespace {

// Sums half the absolute cross product of two edges of each triangle, so winding does not matter:
// (0,0), (1,0), (0,1) gives 0.5. Overlapping triangles count twice and would show as too large an
// area.
float Area(const std::vector<Vector2>& triangles) {
    float area = 0;
    // Adding to i, not subtracting from the unsigned size, keeps an empty list from wrapping
    // round.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

// Whether the point lies inside one of the triangles.
bool Covers(const std::vector<Vector2>& triangles, Vector2 p) {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Positive when p lies left of the line from u to v, negative when right of it, zero on
        // it.
        auto side = [&](Vector2 u, Vector2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
        const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
        // Equal signs mean inside for either winding; a point on an edge counts as inside.
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

TEST(ImageFill, FillsCoverTheirShareFromTheOrigin) {
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        Vector2 inside, outside;
    };
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {0.9f, 0.5f}, {0.5f, 0.5f}},
        {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.3f, 0.3f, {0.5f, 0.1f}, {0.5f, 0.5f}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.5f, 0.5f, {0.5f, 0.9f}, {0.5f, 0.1f}},
        {"radial 360 from the bottom, clockwise: the bottom left quarter",
         FillMethod::Radial360,
         0,
         true,
         0.25f,
         0.25f,
         {0.2f, 0.2f},
         {0.8f, 0.2f}},
        {"radial 360 from the bottom, counter-clockwise",
         FillMethod::Radial360,
         0,
         false,
         0.25f,
         0.25f,
         {0.8f, 0.2f},
         {0.2f, 0.2f}},
        {"radial 360 from the top, clockwise", FillMethod::Radial360, 2, true, 0.5f, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
        {"radial 180 from the bottom, clockwise: the left half",
         FillMethod::Radial180,
         0,
         true,
         0.5f,
         0.5f,
         {0.2f, 0.5f},
         {0.8f, 0.5f}},
        {"radial 90 from the bottom left: the upper triangle",
         FillMethod::Radial90,
         0,
         true,
         0.5f,
         0.5f,
         {0.2f, 0.8f},
         {0.8f, 0.2f}},
        {"nothing at zero", FillMethod::Radial360, 0, true, 0, 0, {2, 2}, {0.5f, 0.5f}},
        {"everything at one", FillMethod::Radial90, 3, false, 1, 1, {0.99f, 0.99f}, {2, 2}},
        {"an amount above one is whole", FillMethod::Horizontal, 0, true, 3, 1, {0.99f, 0.5f}, {2, 2}},
    };
    for (const Case& c : cases) {
        const auto triangles = ImageFill::Triangles(c.method, c.origin, c.clockwise, c.amount);
        EXPECT_NEAR(Area(triangles), c.area, 1e-4f) << c.what;
        // An empty fill has no inside point, so the {2, 2} of the zero case is never tested.
        if (c.area > 0) {
            EXPECT_TRUE(Covers(triangles, c.inside)) << c.what;
        }
        EXPECT_FALSE(Covers(triangles, c.outside)) << c.what;
    }
}

TEST(ImageFill, RadialAreaGrowsWithTheAmountAlongTheSquare) {
    // Through a corner the filled area follows the square, not a circle: 1/8 at 45 degrees.
    EXPECT_NEAR(Area(ImageFill::Triangles(FillMethod::Radial360, 0, true, 0.125f)), 0.125f, 1e-4f);
    float previous = 0;
    for (int step = 1; step <= 20; ++step) {
        // The float divisor matters: step / 20 in integers would stay 0 until the last step.
        const float area = Area(ImageFill::Triangles(FillMethod::Radial360, 1, true, step / 20.0f));
        EXPECT_GT(area, previous);
        previous = area;
    }
}

} // namespace
} // namespace engine::engine_backend_ImageFillTest
