/*
 * Scales a UI button while it is pressed and adds three reactions to its click. Awake finds the
 * button and registers the tween, the touch lock and the announcement; without a button it
 * registers nothing. The pointer handlers set the scale at once, and the click tween, held in
 * scaleTracker, brings it back to 1.
 */
#include "Runtime/UI/KesButton.h"

#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "Runtime/UI/ButtonReaction.h"
#include "Runtime/UI/OwnListener.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace KesUtil::UI {

using Tween::KesTween;

void KesButton::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    engine::Button* target = button.get();
    if (!target) return;
    target->onClick.AddListener(OwnListener(this, [](KesButton& decorated) { decorated.PlayClickTween(); }));
    target->onClick.AddListener(OwnListener(this, [](KesButton& decorated) { decorated.LockTouch(); }));
    target->onClick.AddListener(OwnListener(this, [](KesButton& decorated) { decorated.Announce(); }));
}

void KesButton::OnDestroy() {
    scaleTracker.Cancel();
    // The button may sit on another object that outlives this component, so what still targets
    // that object is cancelled here.
    if (engine::Button* target = button.get()) KesTween::Cancel(target->gameObject());
}

void KesButton::SetScale(float scale) {
    engine::Button* target = button.get();
    if (!target) return;
    const engine::Vector3 now = target->transform()->localScale();
    target->transform()->SetLocalScale({scale, scale, now.z});
}

void KesButton::OnPointerDown(engine::PointerEventData&) {
    const engine::Button* target = button.get();
    if (target && target->interactable() && onClickScaleUpRate != 1.0f) SetScale(onClickScaleUpRate);
}

void KesButton::OnPointerExit(engine::PointerEventData&) {
    const engine::Button* target = button.get();
    // A press dragged off the button may end without a click, and then no tween would bring the
    // scale back.
    if (target && target->interactable() && onClickScaleUpRate != 1.0f) SetScale(1);
}

void KesButton::PlayClickTween() {
    if (onClickScaleUpRate == 1.0f) return;
    // On a quick second click the older tween would otherwise go on writing the scale against the
    // new one.
    scaleTracker.Cancel();
    SetScale(onClickScaleUpRate);
    engine::GameObject* target = button->gameObject();
    // The current depth scale is passed as the target, so the tween changes only x and y.
    const float z = target->transform()->localScale().z;
    KesTween::Scale(target, {1, 1, z}, onClickScaleDownTime).SetTracker(scaleTracker);
}

void KesButton::LockTouch() {
    if (disableTouchTimeAfterTouch <= 0) return;
    // The delay targets the button's object, so that destroying the component cancels it.
    ButtonReaction::LockTouch(*button, disableTouchTimeAfterTouch).SetTargetObject(button->gameObject());
}

void KesButton::Announce() {
    OnClicked.Invoke(buttonName.empty() ? button->gameObject()->name : buttonName);
}

} // namespace KesUtil::UI
