/*
 * Keeps two pointer flags from the event handlers and derives the control's state from them on
 * request.
 */
#include "engine/ui/Selectable.h"

namespace engine {

// The order is the priority: disabled hides a press, and a press hides hovering.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown) return SelectionState::Pressed;
    if (pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside = false;
}

void Selectable::OnDisable() {
    // Clears both, so re-enabling doesn't show an old press.
    pointerDown = pointerInside = false;
}

} // namespace engine
