/*
 * Position goes straight to and from the transform: a move writes x and y and puts the old z back.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Transform.h"

namespace engine {

Vector2 Rigidbody2D::position() const {
    return transform()->position();
}

void Rigidbody2D::MovePosition(Vector2 position) {
    const Vector3 current = transform()->position();
    transform()->SetPosition({position.x, position.y, current.z});
}

} // namespace engine
