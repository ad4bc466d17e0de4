#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of an object relative to its parent, and the ordered children.
// World values compose the parents' local values (translation, rotation, then scale per level).
// World position, rotation and scale are cached: a write marks the transform and its subtree stale,
// and a read refills a stale value with the same arithmetic as walking the parents, so a cached
// value is bit for bit the walked one. Under parents at the origin, unturned and unscaled (the walk
// gives a local value back as it is) a write and a refill skip the walk.
//
// Aligned to a cache line: the component's fields (64 bytes with the vtable pointer) fill the first
// line of a transform, and what a moving object's frame reads and writes (the parent, the local and
// world position, the world turn and scale, the marks) fills the second, so that a move touches two
// lines of it.
class alignas(64) Transform : public Component {
public:
    Transform() = default;
    // Copies the local placement only; the hierarchy is rebuilt by whoever copies.
    Transform(const Transform& other)
        : Component(other), localPosition_(other.localPosition_), plain_(other.plain_),
          unturnedUnscaled_(other.unturnedUnscaled_), localRotation_(other.localRotation_),
          localScale_(other.localScale_) {}

    Transform* parent() const { return parent_; }
    // Moves this subtree under `parent` (nullptr: a root of its scene) and into the parent's scene.
    // With keepWorld the world placement is kept. A change of activeInHierarchy runs the hooks.
    void SetParent(Transform* parent, bool keepWorld = true);
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Finds a descendant by a path of child names ("a/b/c"), active or not; nullptr if none.
    Transform* Find(std::string_view path) const;

    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(const Vector3& p);
    Vector3 position() const {
        if (stale_ & PositionStale) RefillPosition();
        return worldPosition_;
    }
    void SetPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Quaternion rotation() const {
        if (stale_ & OrientationStale) RefillOrientation();
        return worldRotation_;
    }
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    // The product of the scales up the hierarchy.
    Vector3 lossyScale() const {
        if (stale_ & OrientationStale) RefillOrientation();
        return worldScale_;
    }

    Vector3 up() const { return rotation() * Vector3::up; }
    void SetUp(const Vector3& v) { SetRotation(Quaternion::FromToRotation(Vector3::up, v)); }
    Vector3 right() const { return rotation() * Vector3::right; }
    void SetRight(const Vector3& v) { SetRotation(Quaternion::FromToRotation(Vector3::right, v)); }
    Vector3 forward() const { return rotation() * Vector3::forward; }

    Vector3 TransformPoint(const Vector3& p) const;
    // A zero scale on an axis maps that axis to 0.
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);

protected:
    // For RectTransform, whose local position is its own (read and written through its overrides).
    struct Rectangle {};
    explicit Transform(Rectangle) : plain_(false) {}
    // For RectTransform, whose local position follows its anchors.
    void StoreLocalPosition(const Vector3& p) {
        localPosition_ = p;
        LocalPositionMoved();
    }
    Vector3 storedLocalPosition() const { return localPosition_; }
    // The local position changed without a write to it (a rectangle's layout did): marks this
    // transform and its subtree for new world positions.
    void LocalPositionMoved() {
        hasChanged = true;
        MarkStale(PositionStale, PositionStale);
    }

private:
    friend class GameObject;
    friend class RectTransform;
    friend class ObjectRegistry;
    friend class LifeCycle;
    friend class ObjectFactory;

    std::vector<Transform*>& Siblings() const;
    Vector3 InverseLocal(const Vector3& p) const;
    void AttachTo(Transform* parent, int index);
    void Detach();

    // The cached world values a write has made stale. A value stale here is stale in the whole
    // subtree, so marking stops at a child that already has the marks.
    enum : std::uint8_t { PositionStale = 1, OrientationStale = 2, AllStale = 3 };
    // Marks `self` here and `below` on every descendant.
    void MarkStale(std::uint8_t self, std::uint8_t below);
    void RefillPosition() const;
    void RefillOrientation() const;

    // The local position a plain transform stores, or the one a rectangle's layout gives.
    Vector3 LocalPositionValue() const { return plain_ ? localPosition_ : localPosition(); }
    void WriteLocalPosition(const Vector3& p) {
        if (plain_) {
            StoreLocalPosition(p);
        } else {
            SetLocalPosition(p);
        }
    }
    // Whether every ancestor is a plain transform at the origin, unturned and unscaled.
    bool UnderIdentity() const {
        for (const Transform* t = parent_; t; t = t->parent_) {
            if (!t->plain_ || !t->unturnedUnscaled_ || t->localPosition_.x != 0.0f || t->localPosition_.y != 0.0f ||
                t->localPosition_.z != 0.0f)
                return false;
        }
        return true;
    }
    // Notes whether the local turn is exactly the identity and the local scale exactly one.
    void NoteTurnAndScale() {
        unturnedUnscaled_ =
            localRotation_.IsIdentity() && localScale_.x == 1.0f && localScale_.y == 1.0f && localScale_.z == 1.0f;
    }

    // The second cache line: what a move and the reads of the world placement use.
    Transform* parent_ = nullptr;
    Vector3 localPosition_;
    mutable Vector3 worldPosition_;
    mutable Vector3 worldScale_ = Vector3::one;
    mutable Quaternion worldRotation_;
    mutable std::uint8_t stale_ = AllStale;

public:
    // Set by every write of the placement or the hierarchy; only code clears it.
    bool hasChanged = true;

private:
    bool plain_ = true;            // not a RectTransform: the local position is localPosition_
    bool unturnedUnscaled_ = true; // kept by NoteTurnAndScale, so that a child's move reads only this line

    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one;
    std::vector<Transform*> children_;
};

} // namespace engine
