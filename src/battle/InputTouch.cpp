/*
 * Switches the touch scheme and resets the steering target, reaching the input root through a
 * reference looked up once and kept.
 */
#include "battle/InputTouch.h"

#include "battle/CameraSetting.h"
#include "battle/InputManager.h"
#include "battle/SceneLink.h"
#include "common/BaseSave.h"

#include <cstdint>

InputManager* InputTouch::Root() {
    if (!inputManager) inputManager = GetComponentInParent<InputManager>();
    return inputManager.get();
}

void InputTouch::SetTouch(TouchType type) {
    const CameraSetting* camera = SceneLink<CameraSetting>::Find();
    // Until then the old scheme stays in force.
    if (!camera || camera->unitStartWorldScreenPositions.y <= 0.0f) return;
    touchType = type;
    BaseSave::SaveBinary(InputManager::TouchTypeSave, static_cast<std::int32_t>(type));
    if (InputManager* root = Root()) root->isInput = true;
}

void InputTouch::ChangeInput() {
    // Without a root or control points the old target stays.
    if (InputManager* root = Root(); root && !root->centerLine.empty()) currentPosition = root->centerLine.front();
}
