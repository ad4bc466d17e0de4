#pragma once

#include "engine/core/Vector2.h"

#include <functional>
#include <string_view>

namespace engine {
class GameObject;
}

namespace engine::test {

// Drives the UI as a finger would, through the headless input script of the current engine: each
// touch lands in the next frame's sample, and the driver steps the frames it needs. Objects are
// found by name among the active ones; their point is the centre of their rectangle on screen.
class UiDriver {
public:
    explicit UiDriver(std::function<void(int)> step) : step(std::move(step)) {}

    // The centre of the object's rectangle in screen pixels (its position for a plain transform).
    static Vector2 ScreenPoint(const GameObject& object);
    // The screen point of the object's pivot: where a picture placed by its pivot marks (the
    // tutorial's hand, by its fingertip).
    static Vector2 PivotPoint(const GameObject& object);
    // False (with a test failure) when no active object has that name.
    static bool FindPoint(std::string_view name, Vector2& point);

    // Down in one frame, up in the next.
    void Click(std::string_view name);
    void Click(Vector2 point, int finger = 0);
    // Down, held for one frame.
    void Press(std::string_view name);
    void Press(Vector2 point, int finger = 0);
    void Release(int finger = 0);
    // Down at `from`, moved in `frames` even steps to `to`, then up.
    void Drag(Vector2 from, Vector2 to, int frames = 5, int finger = 0);
    void Drag(std::string_view name, Vector2 by, int frames = 5);

    // Single finger moves without stepping, for multi-touch sequences.
    void TouchDown(int finger, Vector2 point);
    void TouchMove(int finger, Vector2 point);
    void TouchUp(int finger);

    void Step(int frames = 1) { step(frames); }

private:
    std::function<void(int)> step;
};

} // namespace engine::test
