#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle; its radius grows with the larger of the object's world x and y scales.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Shape2D::Kind::Circle) {}

    float radius = 0.5f;

    // The world shape on its own transform.
    Shape2D ShapeOn(const Transform& own) const;
};

} // namespace engine
