/*
 * Works out a rectangle's size and its local x and y from the layout values whenever they are
 * asked for, and solves the same equations backwards when a caller sets a position, an edge or a
 * size. Each look-up needs the parent's rect, which needs its own parent's, up to the first plain
 * transform or the root. Derived values are not cached here, so the layout setters only store
 * their inputs and then report through Changed().
 */
#include "engine/core/RectTransform.h"

namespace engine {

Rect RectTransform::ParentRect() const {
    // Only a RectTransform is not a plain transform.
    const Transform* above = parent();
    return above && !above->plain_ ? static_cast<const RectTransform*>(above)->rect() : Rect();
}

// The pivot picks the point between the two anchors. For a parent 200 wide with its pivot at 0.5,
// position x is -100; anchors 0 and 1 with pivot 0.5 give -100 + 200 * 0.5 = 0.
Vector2 RectTransform::AnchorReference() const {
    Rect p = ParentRect();
    Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return p.position() + Vector2::Scale(p.size(), anchor);
}

// With anchors 0 and 1 in a parent 200 wide, a size delta of -20 gives width 180; pivot 0.5 then
// puts x at -90.
Rect RectTransform::rect() const {
    Rect p = ParentRect();
    Vector2 size = Vector2::Scale(p.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector3 RectTransform::localPosition() const {
    Vector2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, storedLocalPosition().z};
}

// Inverts localPosition(): x and y become an offset from the anchor reference, and only z is kept
// in the stored position.
void RectTransform::SetLocalPosition(const Vector3& p) {
    anchoredPosition_ = Vector2(p.x, p.y) - AnchorReference();
    StoreLocalPosition({0.0f, 0.0f, p.z});
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    Changed();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    Changed();
}
void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    Changed();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    Changed();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    Changed();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

// Moves the minimum edges and leaves the maximum ones in place. With position 10, size delta 100
// and pivot 0.5 the offsets are -40 and 60; setting -60 makes delta -20, size delta 120 and
// position 0, so the maximum stays 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 delta = v - offsetMin();
    sizeDelta_ -= delta;
    anchoredPosition_ += Vector2::Scale(delta, Vector2::one - pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 delta = v - offsetMax();
    sizeDelta_ += delta;
    anchoredPosition_ += Vector2::Scale(delta, pivot_);
    Changed();
}

// Solves rect() for the size delta: width 150 in a parent 200 wide with anchors 0 and 1 needs -50.
// The result fits the parent's present size, so a later parent resize changes this size when the
// anchors are apart.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 parentSize = ParentRect().size();
    sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    Changed();
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = Vector3(r.xMin(), r.yMin(), 0.0f);
    corners[1] = Vector3(r.xMin(), r.yMax(), 0.0f);
    corners[2] = Vector3(r.xMax(), r.yMax(), 0.0f);
    corners[3] = Vector3(r.xMax(), r.yMin(), 0.0f);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i)
        corners[i] = TransformPoint(corners[i]);
}

} // namespace engine
