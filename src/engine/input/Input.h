#pragma once

#include "engine/core/Vector3.h"
#include "engine/input/InputSystem.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The input of the current frame.
class Input {
public:
    static int touchCount();
    // An index out of range logs an error and gives a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Raw values (no smoothing) of the axes "Horizontal", "Vertical", "Joy LStick_H" and
    // "DpadHorizontal"; another name logs an error and reads 0.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName) { return GetAxis(axisName); }

    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The wheel's (or a touchpad's two-finger) scroll this frame, in notches: y positive away from
    // the user, x positive to the right.
    static Vector2 mouseScrollDelta();

    // The text typed this frame (UTF-8; a backspace is "\b", the return key "\n").
    static const std::string& inputString();

    // The headless script of the current engine (none with a device source).
    static ScriptedInput* script() { return InputSystem::Current().script(); }
};

} // namespace engine
