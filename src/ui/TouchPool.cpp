/*
 * Shows an effect where the first touch begins, reusing hidden objects before building new ones.
 * Start seeds the list from the children, Update detects the touch, and Pop_Touch picks the
 * effect, which Update then places and shows.
 */
#include "ui/TouchPool.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

void TouchPool::Awake() {
    KeepIfOnlyInstance();
    touch_Case.clear();
}

void TouchPool::Start() {
    std::vector<engine::GameObject*> ready;
    const int count = std::min(ReadyEffects, transform()->childCount());
    for (int i = 0; i < count; ++i)
        ready.push_back(transform()->GetChild(i)->gameObject());
    // Each push goes to the front, so children 0 to 4 end up in the order 4, 3, 2, 1, 0.
    for (engine::GameObject* effect : ready)
        Push_Touch(effect);
}

void TouchPool::Push_Touch(engine::GameObject* effect) {
    if (!effect) return;
    effect->SetActive(false);
    touch_Case.emplace_front(effect);
}

engine::GameObject* TouchPool::Touch_Create() {
    if (!obj_Touch) {
        engine::Debug::LogError("TouchPool on '" + gameObject()->name + "' has no touch effect template");
        return nullptr;
    }
    return engine::Instantiate(obj_Touch, transform());
}

engine::GameObject* TouchPool::Pop_Touch() {
    // Effects destroyed with their objects leave empty handles; they are dropped on the way.
    touch_Case.remove_if([](const engine::Ref<engine::GameObject>& effect) { return !effect; });
    // Only the front is tested, as it is the effect handed out longest ago. With five effects all
    // showing, the next touch builds a sixth and the ring stays at six.
    if (touch_Case.empty() || touch_Case.front()->activeInHierarchy()) {
        engine::GameObject* made = Touch_Create();
        if (!made) return nullptr;
        Push_Touch(made);
    }
    // Relinks the front node at the back without copying the handle; with a single effect it
    // changes nothing.
    touch_Case.splice(touch_Case.end(), touch_Case, touch_Case.begin());
    return touch_Case.back().get();
}

void TouchPool::Update() {
    if (engine::Input::touchCount() < 1) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    const engine::Camera* camera = engine::Camera::main();
    if (touch.phase != engine::TouchPhase::Began || !camera) return;
    const engine::Vector3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0.0f});
    if (engine::GameObject* effect = Pop_Touch()) {
        // Placed before it is activated, so it does not appear at its previous spot.
        effect->transform()->SetPosition({world.x, world.y, 0.0f});
        effect->SetActive(true);
    }
}
