#pragma once

#include "engine/input/InputSource.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Input for tests and replays: the state of the devices is what the script last set; a write
// shows in the next frame's sample. Actions scheduled with At run when their frame samples.
class ScriptedInput : public InputSource {
public:
    using Action = std::function<void(ScriptedInput&)>;

    // Lands a finger, or moves it when it is down already.
    void TouchDown(int finger, Vector2 position);
    void TouchMove(int finger, Vector2 position) { TouchDown(finger, position); }
    void TouchUp(int finger);
    void TouchCancel(int finger);
    void KeyDown(KeyCode key) { state.keys[static_cast<size_t>(key)] = true; }
    void KeyUp(KeyCode key) { state.keys[static_cast<size_t>(key)] = false; }
    void SetAxis(const std::string& name, float value) { state.axes[name] = value; }
    void SetMousePosition(Vector2 position) { state.mousePosition = position; }
    void SetMouseButton(int button, bool down);
    // A turn of the wheel for the next sample only, in notches (y positive away from the user).
    void Scroll(Vector2 delta) { state.mouseScrollDelta += delta; }
    // Text typed for the next sample only ("\b" for a backspace, "\n" for the return key).
    void TypeText(std::string_view text) { state.typed += text; }

    void At(int frame, Action action) { script[frame].push_back(std::move(action)); }

    RawInput Read(int frame) override;

private:
    RawInput state;
    std::map<int, std::vector<Action>> script;
};

} // namespace engine
