#include "Runtime/UI/ButtonReaction.h"

#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"

namespace KesUtil::UI {

void ButtonReaction::PressScale(engine::Transform& scaled, bool interactable, float rate, bool pressed) {
    if (!interactable || rate == 1.0f) return;
    // The z scale is set to 0 with the others, not kept: flat UI draws the same either way.
    const float scale = pressed ? rate : 1.0f;
    scaled.SetLocalScale({scale, scale, 0});
}

Tween::Tween& ButtonReaction::LockTouch(engine::Selectable& button, float seconds) {
    button.SetInteractable(false);
    const engine::Ref<engine::Selectable> locked(&button);
    return Tween::KesTween::Delay(seconds).SubscribeComplete([locked] {
        if (engine::Selectable* unlocked = locked.get()) unlocked->SetInteractable(true);
    });
}

} // namespace KesUtil::UI
