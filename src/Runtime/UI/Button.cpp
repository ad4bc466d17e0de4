/*
 * Adds scale feedback and a timed touch lock to the engine's button. The pointer handlers run the
 * engine's handling first and then set the scale through ButtonReaction. Awake hooks the lock to
 * the click, and OnDestroy cancels the delay that would end it.
 */
#include "Runtime/UI/Button.h"

#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "Runtime/UI/ButtonReaction.h"
#include "Runtime/UI/OwnListener.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include <exception>

namespace KesUtil::UI {

void Button::SetUIColor(UIColorType _type, const engine::Color& _color) {
    if (_type != UIColorType::Point || UseCustomColor) return;
    // A target graphic that is missing or not an Image makes the cast null, and the colour is
    // dropped.
    if (auto* image = dynamic_cast<engine::Image*>(targetGraphic.get())) image->color = _color;
}

void Button::OnPointerDown(engine::PointerEventData& eventData) {
    engine::Button::OnPointerDown(eventData);
    ButtonReaction::PressScale(*transform(), interactable(), onClickScaleUpRate, true);
}

void Button::OnPointerUp(engine::PointerEventData& eventData) {
    engine::Button::OnPointerUp(eventData);
    ButtonReaction::PressScale(*transform(), interactable(), onClickScaleUpRate, false);
}

// Leaving the button while it is held also ends the press scale, without waiting for the release.
void Button::OnPointerExit(engine::PointerEventData& eventData) {
    engine::Button::OnPointerExit(eventData);
    ButtonReaction::PressScale(*transform(), interactable(), onClickScaleUpRate, false);
}

void Button::Awake() {
    // Decided once: with no lock time at Awake, no listener is added. Otherwise each click reads
    // the time anew.
    if (disableTouchTimeAfterTouch <= 0) return;
    onClick.AddListener(OwnListener(this, [](Button& button) {
        // The delay gets this game object as its target, which is how OnDestroy finds it to cancel
        // it.
        ButtonReaction::LockTouch(button, button.disableTouchTimeAfterTouch).SetTargetObject(button.gameObject());
    }));
}

void Button::OnDestroy() {
    try {
        Tween::KesTween::Cancel(gameObject());
    } catch (const std::exception& e) {
        // The pending unlock goes with the button; a failure to cancel it changes nothing else.
        engine::Debug::LogWarning(std::string("[Button] ") + e.what());
    }
}

} // namespace KesUtil::UI
