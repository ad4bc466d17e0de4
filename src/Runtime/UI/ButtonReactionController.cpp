/*
 * Gives a separate button the shared press feedback and touch lock. Pointer events arrive at this
 * component and scale its own object, while clicks on the target button start the lock. The
 * tracker links the lock's delay to OnDestroy, which cancels it.
 */
#include "Runtime/UI/ButtonReactionController.h"

#include "Runtime/Tween/Tween.h"
#include "Runtime/UI/ButtonReaction.h"
#include "Runtime/UI/OwnListener.h"
#include "engine/ui/Button.h"

namespace KesUtil::UI {

void ButtonReactionController::Awake() {
    engine::Button* button = targetButton.get();
    if (!button || disableTouchTimeAfterTouch <= 0) return;
    button->onClick.AddListener(OwnListener(this, [](ButtonReactionController& controller) {
        // Looked up again for each click, as the reference can be empty by then.
        if (engine::Button* locked = controller.targetButton.get())
            ButtonReaction::LockTouch(*locked, controller.disableTouchTimeAfterTouch).SetTracker(controller.tracker);
    }));
}

void ButtonReactionController::OnDestroy() {
    tracker.Cancel();
}

void ButtonReactionController::Scale(bool pressed) {
    const engine::Button* button = targetButton.get();
    // A missing target button counts as not interactable, so PressScale leaves the scale alone.
    ButtonReaction::PressScale(*transform(), button && button->interactable(), onClickScaleUpRate, pressed);
}

void ButtonReactionController::OnPointerDown(engine::PointerEventData&) {
    Scale(true);
}

void ButtonReactionController::OnPointerUp(engine::PointerEventData&) {
    Scale(false);
}

void ButtonReactionController::OnPointerExit(engine::PointerEventData&) {
    Scale(false);
}

} // namespace KesUtil::UI
