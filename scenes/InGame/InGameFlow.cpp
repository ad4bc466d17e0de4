#include "battle/field/MapManager.h"
#include "battle/flow/InGameData.h"
#include "battle/flow/StageManager.h"
#include "battle/input/InputController.h"
#include "battle/input/InputManager.h"
#include "battle/input/InputTouch.h"
#include "engine/core/GameObject.h"
#include "scenes/InGame/InGameParts.h"

void BuildInGameFlow(InGameParts& parts) {
    using engine::GameObject;
    parts.stageManager = GameObject::Create("StageManager")->AddComponent<StageManager>();

    auto* data = GameObject::Create("InGameData")->AddComponent<InGameData>();
    data->scrollSpeed = InGameData::NormalScrollSpeed;
    data->mapManager = parts.mapManager;
    parts.inGameData = data;

    // The input root: child 0 the keyboard and gamepad controller, child 1 the touch controller. The
    // battle loads with the controller of the saved scheme active, as the options would leave it:
    // the keyboard's for PC (the touch controller stays, the root shows it at creation, and steers
    // nothing under PC), else hidden.
    GameObject* root = GameObject::Create("InputManager");
    auto* input = root->AddComponent<InputManager>();
    GameObject* controller = GameObject::Create("InputController", root->transform());
    input->inputController = controller->AddComponent<InputController>();
    controller->SetActive(InputManager::LoadTouchType() == TouchType::PC);
    auto* touch = GameObject::Create("InputTouch", root->transform())->AddComponent<InputTouch>();
    touch->inputManager = input;
    input->inputTouch = touch;
    data->inputTouch = touch;
    parts.inputManager = input;
}
