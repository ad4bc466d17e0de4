/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle. Setters
 * and pointer input meet in Set, which limits the value, updates the anchors and then notifies.
 * Pointer input goes the opposite way to the visuals: a place along the parent rectangle becomes a
 * fraction, then a value.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
bool Reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
int AxisOf(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
} // namespace

float Slider::Clamped(float v) const {
    v = Mathf::Clamp(v, low, high);
    return whole ? static_cast<float>(Mathf::RoundToInt(v)) : v;
}

void Slider::SetMinValue(float v) {
    low = v;
    // Fits the stored value to the new range, notifying if it had to change. The visuals need
    // their own update because the fraction can change alone: 5 in 0..10 is 0.5, but 0.25 in
    // 0..20.
    Set(current, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    high = v;
    Set(current, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    whole = v;
    Set(current, true);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    const float next = Clamped(v);
    if (current == next) return;
    current = next;
    // Done before the event, so listeners find the anchors up to date.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(current);
}

float Slider::normalizedValue() const {
    // An empty range has no fraction to compute and counts as 0.
    return Mathf::Approximately(low, high) ? 0.0f : Mathf::InverseLerp(low, high, current);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(low, high, v));
}

void Slider::UpdateVisuals() {
    const int axis = AxisOf(direction);
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // The fill grows from the starting side: at 0.3 it spans 0..0.3, or 0.7..1 when reversed.
        // The other axis stays stretched over the parent.
        Vector2 anchorMin = Vector2::zero, anchorMax = Vector2::one;
        (Reversed(direction) ? anchorMin : anchorMax)[axis] = Reversed(direction) ? 1 - n : n;
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 anchorMin = Vector2::zero, anchorMax = Vector2::one;
        // Equal anchors put the handle at a point on this axis.
        anchorMin[axis] = anchorMax[axis] = Reversed(direction) ? 1 - n : n;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

void Slider::FollowPointer(const PointerEventData& eventData) {
    // The parent is measured because anchors are fractions of it, and because the handle itself
    // moves with the value.
    RectTransform* moving = handleRect.get() ? handleRect.get() : fillRect.get();
    Transform* parent = moving ? moving->parent() : nullptr;
    RectTransform* area = parent ? parent->gameObject()->rectTransform() : nullptr;
    if (!area) return;
    const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position,
                                                                  canvas ? canvas->eventCamera() : nullptr, local))
        return;
    const Rect r = area->rect();
    const int axis = AxisOf(direction);
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    // `local` is relative to the pivot, so the rectangle's lower edge is subtracted. With x = -50
    // and width 200, a local x of 0 gives 0.25, or 0.75 reversed.
    const float t = Mathf::Clamp01((local[axis] - (axis == 0 ? r.x : r.y)) / size);
    SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // Keeps the pressed flag that the state is derived from.
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) FollowPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) FollowPointer(eventData);
}

void Slider::OnEnable() {
    UpdateVisuals();
}

} // namespace engine
