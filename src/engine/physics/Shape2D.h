#pragma once

#include "engine/physics/Aabb.h"

#include <cmath>

namespace engine {

// A collider's shape in world space: a circle, or a box turned about z.
struct Shape2D {
    enum class Kind { Circle, Box };

    Kind kind = Kind::Circle;
    float centerX = 0, centerY = 0;
    float radius = 0;           // circle
    float halfX = 0, halfY = 0; // box, along its own axes
    float axisX = 1, axisY = 0; // box: its unit x axis; its y axis is (-axisY, axisX)

    static Shape2D Circle(float x, float y, float radius) {
        Shape2D s;
        s.centerX = x;
        s.centerY = y;
        s.radius = std::fabs(radius);
        return s;
    }
    static Shape2D Box(float x, float y, float halfX, float halfY, float angleRadians);

    Aabb Bounds() const {
        if (kind == Kind::Circle) return {centerX - radius, centerY - radius, centerX + radius, centerY + radius};
        return BoxBounds();
    }
    // Touching counts as overlapping.
    bool Overlaps(const Shape2D& other) const {
        if (kind != Kind::Circle || other.kind != Kind::Circle) return OverlapsWithBox(other);
        const float dx = other.centerX - centerX, dy = other.centerY - centerY, r = radius + other.radius;
        return dx * dx + dy * dy <= r * r;
    }

private:
    Aabb BoxBounds() const;
    bool OverlapsWithBox(const Shape2D& other) const;
};

} // namespace engine
