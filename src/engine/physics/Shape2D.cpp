/*
 * Tests overlap and computes bounds where at least one shape is a box. A circle is measured to its
 * nearest point of the box, two boxes are searched for an axis that separates them, and both tests
 * count touching as overlap. The half extents must not be negative, which Box ensures by taking
 * absolute values.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool CircleBox(const Shape2D& circle, const Shape2D& box) {
    const float dx = circle.centerX - box.centerX, dy = circle.centerY - box.centerY;
    const float localX = dx * box.axisX + dy * box.axisY;
    const float localY = -dx * box.axisY + dy * box.axisX;
    // For a box at the origin with half extents 2 and 1 and axis (1, 0), a circle of radius 1 at
    // (3, 0) gives ex = 3 - 2 = 1 and ey = 0, so 1 <= 1 overlaps.
    const float ex = localX - std::clamp(localX, -box.halfX, box.halfX);
    const float ey = localY - std::clamp(localY, -box.halfY, box.halfY);
    return ex * ex + ey * ey <= circle.radius * circle.radius;
}

// Half the extent of a box projected on a unit axis.
float Projection(const Shape2D& box, float nx, float ny) {
    return box.halfX * std::fabs(box.axisX * nx + box.axisY * ny) +
           box.halfY * std::fabs(-box.axisY * nx + box.axisX * ny);
}

// Separating axes: the two axes of each box.
bool BoxBox(const Shape2D& a, const Shape2D& b) {
    const float dx = b.centerX - a.centerX, dy = b.centerY - a.centerY;
    const float axes[4][2] = {{a.axisX, a.axisY}, {-a.axisY, a.axisX}, {b.axisX, b.axisY}, {-b.axisY, b.axisX}};
    for (const auto& n : axes) {
        const float distance = std::fabs(dx * n[0] + dy * n[1]);
        if (distance > Projection(a, n[0], n[1]) + Projection(b, n[0], n[1])) return false;
    }
    return true;
}

} // namespace

Shape2D Shape2D::Box(float x, float y, float halfX, float halfY, float angleRadians) {
    Shape2D s;
    s.kind = Kind::Box;
    s.centerX = x;
    s.centerY = y;
    s.halfX = std::fabs(halfX);
    s.halfY = std::fabs(halfY);
    s.axisX = std::cos(angleRadians);
    s.axisY = std::sin(angleRadians);
    return s;
}

Aabb Shape2D::BoxBounds() const {
    // A square of half extent 1 turned by 45 degrees reaches about 0.71 + 0.71 = 1.41 each way.
    const float ex = Projection(*this, 1, 0), ey = Projection(*this, 0, 1);
    return {centerX - ex, centerY - ey, centerX + ex, centerY + ey};
}

bool Shape2D::OverlapsWithBox(const Shape2D& other) const {
    if (kind == Kind::Circle) return CircleBox(*this, other);
    return other.kind == Kind::Circle ? CircleBox(other, *this) : BoxBox(*this, other);
}

} // namespace engine
