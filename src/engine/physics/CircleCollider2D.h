#pragma once

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A circle; its radius grows with the larger of the object's world x and y scales.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Shape2D::Kind::Circle) {}

    float radius = 0.5f;

    // The world shape on its own transform. Inline, as the trigger step takes it for nearly every
    // collider in every step.
    Shape2D ShapeOn(const Transform& own) const {
        // Most circles sit on their object's origin: its position needs no turn or scale.
        const Vector3 center = offset.x == 0 && offset.y == 0 ? own.position() : own.TransformPoint(Vector3(offset));
        const Vector3 scale = own.lossyScale();
        return Shape2D::Circle(center.x, center.y, radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    }
};

} // namespace engine
