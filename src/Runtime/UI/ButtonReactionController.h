#pragma once

#include "Runtime/Tween/TweenTracker.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Button;
}

namespace KesUtil::UI {

// The press scale and touch lock of the framework's Button, added to an existing UI button from a
// component of its own on the same object: the component scales its own object and locks the
// target button.
class ButtonReactionController : public engine::Component,
                                 public engine::IPointerDownHandler,
                                 public engine::IPointerUpHandler,
                                 public engine::IPointerExitHandler {
public:
    engine::Ref<engine::Button> targetButton;
    // The local scale while pressed (0.5 to 1.5); 1 switches the press scale off.
    float onClickScaleUpRate = 1.05f;
    // Seconds the button stays not interactable after a click (0 to 1); 0 switches the lock off.
    float disableTouchTimeAfterTouch = 0.5f;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void Scale(bool pressed);

    Tween::TweenTracker tracker;
};

} // namespace KesUtil::UI
