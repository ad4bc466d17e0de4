#pragma once

#include "Runtime/Tween/TweenTracker.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventHandlers.h"

#include <string>

namespace engine {
class Button;
}

namespace KesUtil::UI {

// Decorates the UI button beside it: the button grows while pressed and shrinks back with a short
// tween when clicked, stays locked against further clicks for a moment after each click, and
// announces every click with its name through one static event, so that one listener (an analytics
// or sound hook) can observe every such button.
class KesButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerExitHandler {
public:
    // Raised on every click of any KesButton with the button's name.
    static inline engine::Event<const std::string&> OnClicked;

    // The name announced; when empty, the name of the button's object.
    std::string buttonName;
    // The button to decorate; when unset, the button on this object.
    engine::Ref<engine::Button> button;
    // The x and y scale while pressed and at the start of the click tween; 1 switches it off.
    float onClickScaleUpRate = 1.1f;
    // Seconds of the tween back to scale 1.
    float onClickScaleDownTime = 0.1f;
    // Seconds the button stays not interactable after a click; 0 or less switches the lock off.
    float disableTouchTimeAfterTouch = 0.5f;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void SetScale(float scale);
    void PlayClickTween();
    void LockTouch();
    void Announce();

    Tween::TweenTracker scaleTracker;
};

} // namespace KesUtil::UI
