#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

// One pointer (a finger) as the event system follows it from press to release, or the mouse
// wheel's turn at the mouse (pointer id -1). Positions are screen pixels.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    // The wheel's turn of a scroll event, in notches (y positive away from the user).
    Vector2 scrollDelta;
    Ref<GameObject> pointerEnter;    // the object the pointer is over (topmost hit)
    Ref<GameObject> pointerPress;    // the object that took the press
    Ref<GameObject> rawPointerPress; // the object hit at the press
    Ref<GameObject> pointerDrag;     // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    float clickTime = 0;
    bool used = false;

    void Use() { used = true; }
};

} // namespace engine
