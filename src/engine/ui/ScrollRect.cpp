/*
 * Moves a content rectangle inside a view from drags, wheel turns and its own momentum. Positions
 * are compared as boxes in the view's local space, and Offset turns an overshoot into the
 * correction that brings the content back. Pointer handlers place the content at once, while Step,
 * run once per UI update, measures the drag velocity, coasts or springs back afterwards and
 * reports changes. The handlers and Step share `velocity`, `dragging` and the content's anchored
 * position.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace engine {

namespace {

// How far content goes when pulled `over` beyond a view of `viewSize`: less and less.
float RubberDelta(float over, float viewSize) {
    // The result nears `viewSize` but never passes it. Pulling 100 beyond a view of 100 gives (1 -
    // 1/1.55) * 100, about 35.5.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(over);
}

} // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject()->rectTransform();
}

ScrollRect::Box ScrollRect::ViewBounds() const {
    const Rect r = View()->rect();
    return {r.min(), r.max()};
}

ScrollRect::Box ScrollRect::ContentBounds() const {
    const RectTransform* c = content.get();
    if (!c) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    const RectTransform* view = View();
    // Starts inside out, so the first corner sets both ends. All four corners are needed because a
    // rotated content has its extremes at any of them.
    Box box{Vector2(Mathf::Infinity, Mathf::Infinity), Vector2(-Mathf::Infinity, -Mathf::Infinity)};
    for (const Vector3& corner : corners) {
        const Vector2 p = view->InverseTransformPoint(corner);
        box.min = Vector2::Min(box.min, p);
        box.max = Vector2::Max(box.max, p);
    }
    // Content smaller than the view counts as the view's size, grown about the content's pivot.
    const Box viewBox = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewBox.size()[axis] - box.size()[axis];
        if (excess <= 0) continue;
        const float pivot = c->pivot()[axis];
        // With a view of 100, a content of 60 and a pivot of 0.25, the excess of 40 adds 10 below
        // and 30 above. The box is then as large as the view, which leaves no room to scroll.
        box.min[axis] -= excess * pivot;
        box.max[axis] += excess * (1 - pivot);
    }
    return box;
}

// The correction to add after moving the content by `delta`, zero on axes that don't scroll. With
// a view of 0..100 and a content of 0..300, a delta of 20 opens a gap at the low end and gives
// -20.
Vector2 ScrollRect::Offset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Box view = ViewBounds();
    Box c = ContentBounds();
    c.min += delta;
    c.max += delta;
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        // ContentBounds makes the content at least as large as the view, so a gap at one end
        // excludes one at the other.
        if (c.min[axis] > view.min[axis])
            offset[axis] = view.min[axis] - c.min[axis];
        else if (c.max[axis] < view.max[axis])
            offset[axis] = view.max[axis] - c.max[axis];
    }
    return offset;
}

float ScrollRect::NormalizedOn(int axis) const {
    if (!content.get()) return 0;
    const Box view = ViewBounds(), c = ContentBounds();
    const float hidden = c.size()[axis] - view.size()[axis];
    // With nothing hidden there is no range to divide by, so the answer is one of the two ends.
    if (hidden <= 0) return view.min[axis] > c.min[axis] ? 1.0f : 0.0f;
    // A view of 0..100 over a content of -50..250 hides 200 and gives 50/200 = 0.25. Content
    // pulled past an end gives a value outside 0..1.
    return (view.min[axis] - c.min[axis]) / hidden;
}

// The inverse of NormalizedOn: it shifts the anchored position by the distance between the wanted
// and present lower edges. `value` is not clamped, and shifts of up to 0.01 are dropped. The event
// is left to the next Step.
void ScrollRect::SetNormalizedOn(int axis, float value) {
    RectTransform* c = content.get();
    if (!c) return;
    const Box view = ViewBounds(), bounds = ContentBounds();
    const float hidden = bounds.size()[axis] - view.size()[axis];
    const float wantedMin = view.min[axis] - value * hidden;
    Vector2 anchored = c->anchoredPosition();
    const float moved = anchored[axis] + wantedMin - bounds.min[axis];
    if (std::fabs(anchored[axis] - moved) <= 0.01f) return;
    anchored[axis] = moved;
    c->SetAnchoredPosition(anchored);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedOn(0, v.x);
    SetNormalizedOn(1, v.y);
}

bool ScrollRect::LocalPointer(const PointerEventData& eventData, Vector2& local) const {
    const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*View(), eventData.position,
                                                                    canvas ? canvas->eventCamera() : nullptr, local);
}

// The common way for drags, wheel and Step to move the content. It holds axes that don't scroll in
// place; callers must have checked that `content` is set.
void ScrollRect::MoveContent(Vector2 anchored) {
    RectTransform* c = content.get();
    if (!horizontal) anchored.x = c->anchoredPosition().x;
    if (!vertical) anchored.y = c->anchoredPosition().y;
    if (anchored != c->anchoredPosition()) c->SetAnchoredPosition(anchored);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content.get()) return;
    // `dragging` is set only after this succeeds, so OnDrag never works from a missing start
    // point.
    if (!LocalPointer(eventData, pointerStart)) return;
    contentStart = content->anchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging || !isActiveAndEnabled() || !content.get()) return;
    Vector2 local;
    if (!LocalPointer(eventData, local)) return;
    // Measured from the start of the drag rather than the last event, so corrections at the edges
    // don't add up. The pointer is taken in the view's space, which stays still while the content
    // moves.
    Vector2 position = contentStart + (local - pointerStart);
    const Vector2 offset = Offset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Box view = ViewBounds();
        // `position` is at the edge by now. The offset points back inwards, so subtracting its
        // damped size lets the content go beyond the edge by that much.
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], view.size()[axis]);
    }
    MoveContent(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept, as Step coasts on it from here.
    dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    RectTransform* c = content.get();
    if (!isActiveAndEnabled() || !c) return;
    const Vector2 turn = eventData.scrollDelta;
    // Content moves against what is to be shown: a turn up or to the left shows what lies above or left.
    Vector2 delta{-turn.x, -turn.y};
    if (vertical && !horizontal) {
        // A sideways turn keeps its sign while a vertical one is negated: right (positive x) and
        // towards the user (negative y) both give a positive delta.y, which raises the content and
        // shows what lies below.
        if (std::fabs(turn.x) > std::fabs(turn.y)) delta.y = turn.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(turn.y) > std::fabs(turn.x)) delta.x = turn.y;
        delta.y = 0;
    }
    Vector2 position = c->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content is held at its ends here too, so the wheel causes no spring-back.
    if (movementType != MovementType::Unrestricted) position += Offset(position - c->anchoredPosition());
    velocity = Vector2::zero;
    MoveContent(position);
}

void ScrollRect::Step(float deltaTime) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 offset = Offset(Vector2::zero);
    // An offset alone is enough to enter, so resting content that a layout change left outside is
    // brought back.
    if (!dragging && deltaTime > 0 && (offset != Vector2::zero || velocity != Vector2::zero)) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                // Springs back: the remaining offset shrinks by the share of the elastic time that passed.
                position[axis] += offset[axis] * Mathf::Min(1.0f, deltaTime / Mathf::Max(elasticity, 1e-4f));
                velocity[axis] = 0;
            } else if (inertia) {
                // The rate is the share of velocity left after one second, so the slowdown doesn't
                // depend on the step length. At 0.135, 100 units per second fall to 13.5 in a
                // second; below 1 the motion ends.
                velocity[axis] *= std::pow(decelerationRate, deltaTime);
                if (std::fabs(velocity[axis]) < 1) velocity[axis] = 0;
                position[axis] += velocity[axis] * deltaTime;
            } else {
                velocity[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += Offset(position - c->anchoredPosition());
        MoveContent(position);
    }
    if (dragging && inertia && deltaTime > 0) {
        // OnDrag moves the content between steps, so speed is taken from the change since the last
        // Step. Blending smooths it: a step of 0.02 s takes a fifth of the new speed.
        const Vector2 now = (c->anchoredPosition() - previousPosition) / deltaTime;
        velocity = Vector2::Lerp(velocity, now, deltaTime * 10);
    }
    previousPosition = c->anchoredPosition();
    const Vector2 normalized = normalizedPosition();
    // The first Step after enabling only records the position and raises no event.
    if (!previousNormalized || normalized != *previousNormalized) {
        const bool first = !previousNormalized;
        previousNormalized = normalized;
        if (!first) onValueChanged.Invoke(normalized);
    }
}

void ScrollRect::OnEnable() {
    UISystem::Current().Add(*this);
    // Keeps the first measured velocity from including movement made while disabled.
    if (RectTransform* c = content.get()) previousPosition = c->anchoredPosition();
    previousNormalized.reset();
}

void ScrollRect::OnDisable() {
    // Existing may give null, in which case there is nothing to leave.
    if (UISystem* ui = UISystem::Existing()) ui->Remove(*this);
    dragging = false;
    velocity = Vector2::zero;
}

} // namespace engine
