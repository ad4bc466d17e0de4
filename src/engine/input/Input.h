#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Vector3.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// One engine's input: sampled once per frame in the input step from its source (headless: a
// script that tests write).
class InputSystem : public EngineModule {
public:
    InputSystem();

    static InputSystem& Current();

    const InputState& state() const { return now; }
    // The headless script; none while another source is installed.
    ScriptedInput* script() { return scripted; }
    void SetSource(std::unique_ptr<InputSource> source);

    void OnInput() override;

private:
    std::unique_ptr<InputSource> source;
    ScriptedInput* scripted = nullptr;
    InputState now;
};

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

    // The headless script of the current engine (none with a device source).
    static ScriptedInput* script() { return InputSystem::Current().script(); }
};

} // namespace engine
