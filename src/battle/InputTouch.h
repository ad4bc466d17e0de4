#pragma once

#include "common/TouchType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class InputManager;

// The touch controller of the battle (schemes DirectOne, DirectTwo, Button2 and Rectangle), a child
// of the input root. It holds the scheme in force and the steering target, and applies a scheme
// once the camera has placed the squad's line on the screen.
class InputTouch : public engine::Component {
public:
    TouchType touchType = TouchType::DirectOne;
    // The steering target: a field point (the stick's centre on the screen for Rectangle).
    engine::Vector3 currentPosition{0.0f, -5.0f, 0.0f};
    // The input root, found on the parent when not wired.
    engine::Ref<InputManager> inputManager;

    // Applies a scheme and saves it under "TouchType", then takes touch input again. Nothing happens,
    // not even the save, before the camera has placed the squad's line on the screen.
    void SetTouch(TouchType type);
    // The target goes back to the control point (after a scheme change, so that the squad does not
    // run to an old target).
    void ChangeInput();

    TouchType GetTouchType() const { return touchType; }
    engine::Vector3 CurrentPosition() const { return currentPosition; }

private:
    InputManager* Root();
};
