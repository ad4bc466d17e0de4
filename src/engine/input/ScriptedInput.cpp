/*
 * Plays back a device state that script calls edit. Read runs the actions due for its frame,
 * returns a copy of the state, then clears what lasts for one sample only.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

void ScriptedInput::TouchDown(int finger, Vector2 position) {
    for (RawInput::Finger& f : state.fingers) {
        if (f.id != finger) continue;
        f.position = position;
        return;
    }
    state.fingers.push_back({finger, position, false});
}

// The finger just vanishes from later samples, which InputState reports as Ended.
void ScriptedInput::TouchUp(int finger) {
    std::erase_if(state.fingers, [&](const RawInput::Finger& f) { return f.id == finger; });
}

void ScriptedInput::TouchCancel(int finger) {
    for (RawInput::Finger& f : state.fingers)
        if (f.id == finger) f.canceled = true;
}

void ScriptedInput::SetMouseButton(int button, bool down) {
    if (button >= 0 && button < 3) state.mouseButtons[button] = down;
}

RawInput ScriptedInput::Read(int frame) {
    // Actions run before the copy, so their changes show in this same frame. The frame must match
    // exactly: an action set for frame 5 waits for Read(5).
    if (auto due = script.find(frame); due != script.end()) {
        for (Action& action : due->second)
            action(*this);
        script.erase(due);
    }
    RawInput sample = state;
    // A canceled finger is reported once and then gone; typed text is typed once, a wheel turned once.
    std::erase_if(state.fingers, [](const RawInput::Finger& f) { return f.canceled; });
    state.typed.clear();
    state.mouseScrollDelta = Vector2::zero;
    return sample;
}

} // namespace engine
