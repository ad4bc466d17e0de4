/*
 * Gives static access to the input of the current engine. Calls look up InputSystem::Current() and
 * read its InputState; nothing is stored here, so answers change when that state takes its next
 * sample or another engine becomes current.
 */
#include "engine/input/Input.h"

#include "engine/core/Debug.h"

#include <string>

namespace engine {

int Input::touchCount() {
    return static_cast<int>(touches().size());
}

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& all = touches();
    // The size is cast to int so that a negative index compares correctly. With two touches, 0 and
    // 1 pass, while -1 and 2 reach the error.
    if (index >= 0 && index < static_cast<int>(all.size())) return all[index];
    Debug::LogError("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
                    std::to_string(all.size()) + " touches)");
    return {};
}

// The reference is to the state's own list, which the next sample clears and refills; copy it to
// keep touches across frames.
const std::vector<Touch>& Input::touches() {
    return InputSystem::Current().state().touches();
}

bool Input::GetKey(KeyCode key) {
    return InputSystem::Current().state().GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
    return InputSystem::Current().state().GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    return InputSystem::Current().state().GetKeyUp(key);
}

float Input::GetAxis(std::string_view axisName) {
    // TryGetAxis leaves this 0 untouched for an unknown name.
    float value = 0;
    if (!InputSystem::Current().state().TryGetAxis(axisName, value))
        Debug::LogError("Input axis '" + std::string(axisName) + "' is not set up");
    return value;
}

Vector3 Input::mousePosition() {
    return InputSystem::Current().state().mousePosition();
}

bool Input::GetMouseButton(int button) {
    return InputSystem::Current().state().GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    return InputSystem::Current().state().GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    return InputSystem::Current().state().GetMouseButtonUp(button);
}

Vector2 Input::mouseScrollDelta() {
    return InputSystem::Current().state().mouseScrollDelta();
}

const std::string& Input::inputString() {
    return InputSystem::Current().state().inputString();
}

} // namespace engine
