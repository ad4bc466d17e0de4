/*
 * Polls the listed keys each frame and invokes onClick on the button of a key that fired. The
 * button must be interactable and be what a UI raycast at its own screen position hits first.
 */
#include "Runtime/ButtonShortcutManager/ButtonShortcutManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace KesUtil::ButtonShortcutManager {

namespace {

bool KeyFired(const ButtonShortcutInfo& info) {
    return info.isKeyUp ? engine::Input::GetKeyUp(info.KeyCode) : engine::Input::GetKeyDown(info.KeyCode);
}

// Whether a touch at the button's place would reach it: the topmost hit is the button's object or
// a child of it.
bool IsUncovered(const engine::Button& button) {
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera there is no screen position to test, so no shortcut clicks.
    if (camera == nullptr) return false;
    const engine::Vector3 screen = camera->WorldToScreenPoint(button.transform()->position());
    const std::vector<engine::RaycastResult> hits = engine::EventSystem::Current().RaycastAll({screen.x, screen.y});
    if (hits.empty() || hits.front().gameObject == nullptr) return false;
    const engine::GameObject* top = hits.front().gameObject;
    // Looks one level up only: a label directly under the button counts as the button, while an
    // object nested deeper blocks the click.
    const engine::Transform* parent = top->transform()->parent();
    return top == button.gameObject() || (parent != nullptr && parent->gameObject() == button.gameObject());
}

} // namespace

void ButtonShortcutManager::Update() {
    checkShortcut();
}

void ButtonShortcutManager::checkShortcut() {
    for (const ButtonShortcutInfo& info : buttonShortcutInfo) {
        engine::Button* button = info.Button.get();
        // The key is tested early so that the raycast runs only for a key that fired.
        if (button == nullptr || !KeyFired(info) || !button->interactable()) continue;
        // Listeners run inside the loop over the list, so they must not add or remove entries:
        // that could invalidate the iteration.
        if (IsUncovered(*button)) button->onClick.Invoke();
    }
}

} // namespace KesUtil::ButtonShortcutManager
