/*
 * Keeps a tree of transforms that store local values and cache world position, rotation and scale.
 * A write changes a local value and marks the caches that depend on it stale through MarkStale;
 * RefillPosition and RefillOrientation rebuild them later, parents first, and note on the parent
 * that a child holds a fresh value. Point and vector conversions walk the local values along the
 * parent chain instead. A root is listed in its scene and a child in its parent, so reparenting
 * runs Detach, then AttachTo.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/SceneData.h"

namespace engine {
namespace {

float SafeDivide(float value, float by) {
    // A division by one gives the value itself, bit for bit; most objects are not scaled.
    if (by == 1.0f) return value;
    // A zero scale has no inverse; 0 keeps infinities and NaN out of local values.
    return by == 0.0f ? 0.0f : value / by;
}

// Beside its stale marks, a transform's mark byte tells per mark, this many bits up, whether a child
// may have refilled that value since the children were last marked. While none has, every child is
// stale already, so a write to an object whose children nobody reads visits none of them.
constexpr int ChildRefilledShift = 2;

} // namespace

// Needs a parent or a scene; callers that may have neither test for that first.
std::vector<Transform*>& Transform::Siblings() const {
    return parent_ ? parent_->children_ : gameObject()->scene_->roots;
}

void Transform::Detach() {
    if (!gameObject()->scene_ && !parent_) return;
    // Fetched before parent_ is cleared, since parent_ decides which list holds this transform.
    std::vector<Transform*>& siblings = Siblings();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it != siblings.end()) siblings.erase(it);
    parent_ = nullptr;
    MarkStale(AllStale, AllStale);
}

// A negative or too large index appends. With a null parent the object must have a scene, whose
// roots take it.
void Transform::AttachTo(Transform* parent, int index) {
    parent_ = parent;
    std::vector<Transform*>& siblings = Siblings();
    if (index < 0 || index > static_cast<int>(siblings.size())) index = static_cast<int>(siblings.size());
    siblings.insert(siblings.begin() + index, this);
    MarkStale(AllStale, AllStale);
}

// `self` names the marks for this transform and `below` those for its descendants; they differ
// when a write leaves this transform's own position valid but moves its children.
void Transform::MarkStale(std::uint8_t self, std::uint8_t below) {
    stale_ |= self;
    const auto refilledBelow = static_cast<std::uint8_t>(below << ChildRefilledShift);
    if ((stale_ & refilledBelow) == 0) return;
    for (Transform* child : children_) {
        // A child that already has all these marks is skipped with its subtree, since nothing
        // below a stale transform is current.
        if ((child->stale_ & below) != below) child->MarkStale(below, below);
    }
    // Every child is now stale for `below`, so further writes stop at the test above until a child
    // refills and sets the bit again.
    stale_ &= static_cast<std::uint8_t>(~refilledBelow);
}

void Transform::RefillPosition() const {
    const Vector3 local = LocalPositionValue();
    if (parent_) {
        // The parent is refilled first: a transform with a current value never sits below a stale one.
        parent_->position();
        worldPosition_ = Quaternion::KeptByIdentity(local) && UnderIdentity() ? local : parent_->TransformPoint(local);
        // Without this note the parent's next MarkStale would return early and leave this position
        // outdated.
        parent_->stale_ |= PositionStale << ChildRefilledShift;
    } else {
        worldPosition_ = local;
    }
    stale_ &= static_cast<std::uint8_t>(~PositionStale);
}

// Rotation and scale share one mark, so both are refilled together. The world scale is a product
// per axis and can't express the skew of a scaled parent above a rotated child; TransformPoint
// does include it.
void Transform::RefillOrientation() const {
    if (parent_) {
        worldRotation_ = parent_->rotation() * localRotation_;
        worldScale_ = Vector3::Scale(parent_->lossyScale(), localScale_);
        parent_->stale_ |= OrientationStale << ChildRefilledShift;
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    stale_ &= static_cast<std::uint8_t>(~OrientationStale);
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Debug::LogError("Cannot make '" + gameObject()->name + "' a child of its own descendant '" +
                        parent->gameObject()->name + "'");
        return;
    }
    if (gameObject()->destroyed_ || (parent && parent->gameObject()->destroyed_)) return;
    // World values are read before Detach, which drops the old parent they depend on.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    Detach();
    // An object that becomes a root stays in its scene. The scene changes only after Detach,
    // because a root finds its old list through scene_.
    SceneData* scene = parent ? parent->gameObject()->scene_ : gameObject()->scene_;
    if (scene != gameObject()->scene_) {
        auto moveTo = [scene](auto& self, Transform* t) -> void {
            t->gameObject()->scene_ = scene;
            for (Transform* child : t->children_)
                self(self, child);
        };
        moveTo(moveTo, this);
    }
    AttachTo(parent, -1);
    if (keepWorld) {
        // World scale 6 under parent scale 2 gives local scale 3; an axis where the parent's scale
        // is 0 gets 0. Without keepWorld the local values stay and the object may move in the
        // world.
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one;
        localRotation_ = parent ? Quaternion::Inverse(parent->rotation()) * worldRotation : worldRotation;
        localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
        NoteTurnAndScale();
        // The fields were written directly, so the marks the setters would make are made here.
        MarkStale(AllStale, AllStale);
        SetPosition(worldPosition);
    }
    hasChanged = true;
    // Comes last, when the new parent, scene and local values are in place.
    Engine::Current().lifeCycle().RefreshActive(gameObject());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

// A transform counts as its own child here; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError("Transform child out of bounds: " + std::to_string(index) + " of '" + gameObject()->name + "'");
        return nullptr;
    }
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (!gameObject()->scene_ && !parent_) return 0;
    const std::vector<Transform*>& siblings = Siblings();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!gameObject()->scene_ && !parent_) return;
    std::vector<Transform*>& siblings = Siblings();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // The index counts places in the list without this transform: in A, B, C, moving A to 1 gives
    // B, A, C. SetAsLastSibling passes 3, which is clamped to 2.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    hasChanged = true;
}

void Transform::SetAsLastSibling() {
    if (!gameObject()->scene_ && !parent_) return;
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

// Descends one level per name and takes the first child that matches, without trying a later
// namesake if the rest of the path fails. Empty parts are skipped, so "a//b" equals "a/b", while
// "" and "/" give null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t cut = path.find('/');
        std::string_view part = path.substr(0, cut);
        path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject()->name == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

void Transform::SetLocalPosition(const Vector3& p) {
    StoreLocalPosition(p);
}

void Transform::SetPosition(const Vector3& p) {
    // When the parent chain changes nothing, p is stored as it is, with no rounding from the walk.
    const bool walk = parent_ && !(Quaternion::KeptByIdentity(p) && UnderIdentity());
    WriteLocalPosition(walk ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    NoteTurnAndScale();
    hasChanged = true;
    // Turning or scaling leaves this transform's own position alone, but shifts its children, so
    // they lose position as well.
    MarkStale(OrientationStale, AllStale);
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    NoteTurnAndScale();
    hasChanged = true;
    MarkStale(OrientationStale, AllStale);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // Scale, then rotate, then move, and on up to the root. With position 1, scale 2 and no
    // rotation, x = 3 becomes 7; InverseLocal undoes it in reverse order: (7 - 1) / 2 = 3.
    Vector3 local = LocalPositionValue() + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseLocal(const Vector3& p) const {
    Vector3 unrotated = Quaternion::Inverse(localRotation_) * (p - LocalPositionValue());
    return {SafeDivide(unrotated.x, localScale_.x), SafeDivide(unrotated.y, localScale_.y),
            SafeDivide(unrotated.z, localScale_.z)};
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // The recursion undoes the root first and this transform last.
    return InverseLocal(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(local) : local;
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion turn = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // On the right, the turn acts about the object's own axes; on the left, below, about the
        // world's. Both paths end in SetLocalRotation, which normalizes the result.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

} // namespace engine
