#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// A body as the game uses it: frozen, moved only through its transform. Its fields are kept for
// the code that sets them; contacts come from the colliders alone.
class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool simulated = true;
    float gravityScale = 1;
    Vector2 velocity;
    float angularVelocity = 0;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) {
        bodyType = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
    }
    Vector2 position() const;
    // Moves the object at once (z kept).
    void MovePosition(Vector2 position);
};

} // namespace engine
