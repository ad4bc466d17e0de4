#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Shape2D.h"

#include <cstdint>

namespace engine {

class Rigidbody2D;

// A trigger shape on its object. A pair of colliders counts when either is a trigger, they are on
// different objects and the layer matrix lets their layers meet; no body is needed. Each
// enabling (of the component or by activation of its object) starts its contacts afresh.
class Collider2D : public Component {
public:
    Collider2D();
    // A copy is a new collider: its own identity, no contacts.
    Collider2D(const Collider2D& other);
    Collider2D& operator=(const Collider2D&) = delete;
    ~Collider2D() override;

    bool isTrigger = false;
    Vector2 offset;

    // The world box around the shape (z from the object's position, no depth).
    Bounds bounds() const;
    // The body on this object or its nearest ancestor, if any.
    Rigidbody2D* attachedRigidbody() const;
    // The shape in world space: the offset, world scale and turn about z of the transform apply.
    virtual Shape2D WorldShape() const = 0;

    // Creation order across the engine's colliders; the fixed order of contact dispatch.
    uint64_t serial() const { return serialNumber; }
    // How often it has been enabled; a contact belongs to one enabling of each side.
    uint32_t generation() const { return enables; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;

    uint64_t serialNumber;
    uint32_t enables = 0;
    bool registered = false;
    uint64_t listedAs = 0; // its dispatch order while in the engine's list of colliders, else 0
};

} // namespace engine
