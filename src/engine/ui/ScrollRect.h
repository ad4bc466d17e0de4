#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventHandlers.h"

#include <optional>

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

// A view that moves its content by dragging, on the axes it allows. After a drag the content
// keeps moving with its velocity (decelerating) when `inertia` is on. Elastic content that was
// pulled beyond the view springs back within about `elasticity` seconds; clamped content never
// leaves it. Normalised positions run 0..1 from left to right and from bottom to top. The UI
// step after the layouts moves it on and raises onValueChanged when the content moved. The drag
// handlers may be overridden and called from outside.
// The mouse wheel over the view moves the content `scrollSensitivity` units per notch, never beyond
// its ends (unless the movement is unrestricted): turning it towards the user, or a touchpad's
// scroll to the right, shows what lies further on. A view that moves on one axis only takes the
// wheel's stronger axis for it.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // this object's rectangle when unset
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 120.0f;
    Vector2 velocity;
    Event<Vector2> onValueChanged;

    void StopMovement() { velocity = Vector2::zero; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const { return NormalizedOn(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedOn(0, v); }
    float verticalNormalizedPosition() const { return NormalizedOn(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedOn(1, v); }
    bool isDragging() const { return dragging; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

    // The UI step: inertia, spring-back, clamping, then onValueChanged when the content moved.
    void Step(float deltaTime);

private:
    struct Box {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    RectTransform* View() const;
    Box ViewBounds() const;
    Box ContentBounds() const;
    Vector2 Offset(Vector2 delta) const;
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float value);
    bool LocalPointer(const PointerEventData& eventData, Vector2& local) const;
    void MoveContent(Vector2 anchored);

    bool dragging = false;
    Vector2 pointerStart;
    Vector2 contentStart;
    Vector2 previousPosition;
    std::optional<Vector2> previousNormalized;
};

} // namespace engine
