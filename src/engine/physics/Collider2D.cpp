/*
 * Gives colliders their identity, builds their world shape and ties their life to Physics2D.
 * Enabling registers a collider, disabling unregisters it, and destruction makes Physics2D forget
 * it.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextSerial{1};
} // namespace

Collider2D::Collider2D(Shape2D::Kind kind) : serialNumber(nextSerial++), kind(kind) {}

// The enabling count and `registered` are left out of the copy, so they start at 0 and false.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), serialNumber(nextSerial++), kind(other.kind), offset(other.offset), isTrigger(other.isTrigger) {
}

Shape2D Collider2D::WorldShape() const {
    return WorldShapeOn(*transform());
}

// By the kind, not a virtual call: a step would read the collider's first line for its table.
Shape2D Collider2D::WorldShapeOn(const Transform& own) const {
    // The casts are unchecked, so `kind` must match the real subclass; each subclass's constructor
    // passes its own.
    if (kind == Shape2D::Kind::Circle) return static_cast<const CircleCollider2D&>(*this).ShapeOn(own);
    return static_cast<const BoxCollider2D&>(*this).ShapeOn(own);
}

Collider2D::~Collider2D() {
    // Covers a collider that goes without OnDestroy, which clears `registered` so that Forget is
    // not called again here.
    if (Physics2D* physics = registered ? Physics2D::Existing() : nullptr) physics->Forget(*this);
}

Bounds Collider2D::bounds() const {
    const Aabb box = WorldShape().Bounds();
    const float z = transform()->position().z;
    Bounds b;
    b.SetMinMax({box.minX, box.minY, z}, {box.maxX, box.maxY, z});
    return b;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject()->GetComponentInParent<Rigidbody2D>();
}

void Collider2D::OnEnable() {
    // Raised before Register, so that Physics2D already meets the new generation there.
    ++enables;
    registered = true;
    Physics2D::Current().Register(*this);
}

void Collider2D::OnDisable() {
    // `registered` stays true, since a disabled collider must still be forgotten when it is
    // destroyed.
    if (Physics2D* physics = Physics2D::Existing()) physics->Unregister(*this);
}

void Collider2D::OnDestroy() {
    if (Physics2D* physics = registered ? Physics2D::Existing() : nullptr) physics->Forget(*this);
    registered = false;
}

} // namespace engine
