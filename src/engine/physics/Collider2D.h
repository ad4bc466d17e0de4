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
// The values a step reads of every collider (its kind, enabling count, offset and trigger flag, and
// the subclass's size right after them) close the class: 28 bytes at most, so a step mostly reads
// one line of a collider.
class Collider2D : public Component {
    // What the engine's trigger step noted of its object's takers of trigger messages, for the
    // object's trigger slot bits `slots`: the one taker, if there is one, and how an enter and a
    // stay reach the object (a Physics2D::Reach each). A copy notes its own. A step reads it only
    // for its contacts and after a component was added or went.
    struct NotedTakers {
        Component* taker = nullptr;
        uint32_t slots = 0;
        std::uint8_t enter = 0;
        std::uint8_t stay = 0;
    };
    NotedTakers noted;

public:
    Collider2D& operator=(const Collider2D&) = delete;
    ~Collider2D() override;

    // The world box around the shape (z from the object's position, no depth).
    Bounds bounds() const;
    // The body on this object or its nearest ancestor, if any.
    Rigidbody2D* attachedRigidbody() const;
    // The shape in world space: the offset, world scale and turn about z of the transform apply.
    Shape2D WorldShape() const;
    // The same on the collider's own transform, given by one who has it at hand.
    Shape2D WorldShapeOn(const Transform& own) const;

    // Creation order across the engine's colliders; the fixed order of contact dispatch.
    uint64_t serial() const { return serialNumber; }
    // How often it has been enabled; a contact belongs to one enabling of each side.
    uint32_t generation() const { return enables; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Of a kind of shape, which the subclass gives.
    explicit Collider2D(Shape2D::Kind kind);
    // A copy is a new collider: its own identity, no contacts.
    Collider2D(const Collider2D& other);

private:
    friend class Physics2D;

    uint64_t serialNumber;
    uint64_t listedAs = 0; // its dispatch order while in the engine's list of colliders, else 0
    // From here to the subclass's size, what a step reads (but `registered`, which fills a gap).
    Shape2D::Kind kind;
    uint32_t enables = 0;

public:
    Vector2 offset;
    bool isTrigger = false;

private:
    bool registered = false;
};

} // namespace engine
