#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class InGameData;
class InputManager;

// The keyboard and gamepad controller of the battle (scheme PC), a child of the input root, active
// only while PC is chosen. The horizontal axes of the left stick, the d-pad and the keyboard move
// the control point at the squad's side speed; holding the up arrow, joystick button 0 or joystick
// button 14 dashes.
class InputController : public engine::Component {
public:
    // Only x is ever set.
    engine::Vector3 dir;
    // How fast the trailing points follow.
    float moveLerpTime = 1.0f;
    // The input root, found on the parent at first activation when not wired.
    engine::Ref<InputManager> inputManager;

    void Start() override;
    void Update() override;

private:
    engine::Ref<InGameData> inGameData;
    // The axis values last written to the log, so that only a change is written.
    engine::Vector3 loggedAxes;
};
