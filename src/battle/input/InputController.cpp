/*
 * Moves point 0 of the root's centre line by the summed stick, d-pad and keyboard axes, and turns
 * dash key events into booster calls on the run state. Each frame takes x from the line, steps it,
 * writes it back and then lets the trailing points follow, so other code may move the point
 * between frames. Without a root or with an empty line a frame does nothing.
 */
#include "battle/input/InputController.h"

#include "battle/core/GameTime.h"
#include "battle/flow/InGameData.h"
#include "battle/input/InputManager.h"
#include "battle/input/InputTouch.h"
#include "battle/squad/CenterLine.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

#include <array>

namespace {

using engine::KeyCode;

constexpr std::array<KeyCode, 3> DashKeys{KeyCode::UpArrow, KeyCode::JoystickButton0, KeyCode::JoystickButton14};

} // namespace

void InputController::Start() {
    if (!inputManager) inputManager = GetComponentInParent<InputManager>();
    inGameData = &InGameData::Instance();
}

void InputController::Update() {
    InputManager* root = inputManager.get();
    if (!root || root->centerLine.empty()) return;
    const engine::Vector3 axes{engine::Input::GetAxis("Joy LStick_H"), engine::Input::GetAxis("DpadHorizontal"),
                               engine::Input::GetAxis("Horizontal")};
    if (axes != loggedAxes) {
        engine::Debug::Log(engine::Format("{0}Stick {1}keyboard {2}direction", axes.x, axes.y, axes.z));
        loggedAxes = axes;
    }
    // Devices pushed together add up, so the sum is cut to full speed: 0.8 + 1.0 gives 1.
    const float h = engine::Mathf::Clamp(axes.x + axes.y + axes.z, -1.0f, 1.0f);
    dir.x = h;
    std::vector<engine::Vector3>& line = root->centerLine;
    engine::Transform* t = transform();
    engine::Vector3 at = t->position();
    // The controller starts from the control point, which auto play and the squad's sort move too;
    // without this they could not steer the squad under this scheme.
    at.x = line.front().x;
    // Beyond the bound a push back towards the middle still counts: at x 4.1 an h of 0.5 becomes
    // 0, an h of -0.5 moves.
    if ((at.x > 4.0f && h > 0.0f) || (at.x < -4.0f && h < 0.0f)) dir.x = 0.0f;
    const float sideSpeed = inGameData ? inGameData->sideSpeed : 7.0f;
    at += dir * GameDeltaTime() * sideSpeed;
    t->SetPosition(at);
    line.front() = at;
    FollowCenterLine(line, engine::Time::deltaTime() * moveLerpTime);
    // Keeps the touch target on point 0, so that a later change to a direct touch scheme does not
    // pull the squad to an old target.
    if (InputTouch* touch = root->GetInputTouch()) touch->currentPosition = line.front();
    if (!inGameData) return;
    const auto any = [](bool (*test)(KeyCode)) {
        for (KeyCode key : DashKeys)
            if (test(key)) return true;
        return false;
    };
    if (any(&engine::Input::GetKeyDown)) {
        inGameData->SetBooster(true);
    } else if (any(&engine::Input::GetKeyUp)) {
        inGameData->SetBooster(false);
    }
}
