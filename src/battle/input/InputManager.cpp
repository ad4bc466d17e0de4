/*
 * Holds the centre line and the control scheme that the two controllers share. Awake fills both,
 * so it has to run before a controller moves point 0 or reads the scheme. Choosing a scheme and
 * switching the active controller are separate calls: ChangePlatform leaves touchType as it is.
 */
#include "battle/input/InputManager.h"

#include "battle/input/InputController.h"
#include "battle/input/InputTouch.h"
#include "common/BaseSave.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cstdint>

namespace {

constexpr engine::Vector3 StartPoint{0.0f, -3.0f, 0.0f};

} // namespace

TouchType InputManager::LoadTouchType() {
    constexpr std::int32_t Default = static_cast<std::int32_t>(TouchType::DirectOne);
    const std::int32_t stored = BaseSave::LoadBinary<std::int32_t>(TouchTypeSave, Default);
    // Checked before the cast, so a stored number outside the enum does not reach the switches on
    // the scheme.
    if (IsTouchType(stored)) return static_cast<TouchType>(stored);
    engine::Debug::LogWarning("Save " + BaseSave::SavePath(TouchTypeSave) + " holds " + std::to_string(stored) +
                              ", which is no control scheme; DirectOne is used and saved");
    BaseSave::SaveBinary(TouchTypeSave, Default);
    return TouchType::DirectOne;
}

void InputManager::Awake() {
    transform()->SetPosition(StartPoint);
    centerLine.assign(CenterLineSize, StartPoint);
    if (transform()->childCount() > 1) transform()->GetChild(1)->gameObject()->SetActive(true);
    touchType = LoadTouchType();
}

InputTouch* InputManager::GetInputTouch() const {
    return inputTouch.get();
}

void InputManager::SetTouchType(TouchType value) {
    // Stored first, because SetTouch does nothing until the camera is ready; the touch
    // controller's start coroutine then picks the scheme up from this field.
    touchType = value;
    if (inputTouch) inputTouch->SetTouch(value);
}

void InputManager::ChangePlatform(TouchType type) {
    if (!IsTouchType(static_cast<int>(type))) return;
    const bool pc = type == TouchType::PC;
    if (inputController) inputController->gameObject()->SetActive(pc);
    if (inputTouch) inputTouch->gameObject()->SetActive(!pc);
}
