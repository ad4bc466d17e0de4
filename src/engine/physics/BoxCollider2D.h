#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A box, scaled by the object's world scale and turned with it about z.
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Shape2D::Kind::Box) {}

    Vector2 size{1, 1};

    // The world shape on its own transform.
    Shape2D ShapeOn(const Transform& own) const;
};

} // namespace engine
