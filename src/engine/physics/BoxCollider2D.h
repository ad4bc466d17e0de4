#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A box, scaled by the object's world scale and turned with it about z.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

    Shape2D WorldShape() const override;
};

} // namespace engine
