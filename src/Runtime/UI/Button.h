#pragma once

#include "Runtime/UI/IUIColorSupport.h"
#include "engine/ui/Button.h"

namespace KesUtil::UI {

// The engine's UI button with a press scale, a short touch lock after each click and the point
// colour of a colour scheme.
class Button : public engine::Button, public IUIColorSupport {
public:
    // When true, role colours are not applied.
    bool UseCustomColor = false;
    // The local scale while pressed.
    float onClickScaleUpRate = 1.05f;
    // Seconds the button stays not interactable after a click; 0 or less: no lock.
    float disableTouchTimeAfterTouch = 0.5f;

    // The point colour becomes the colour of the button's image, unless it uses its own colours.
    void SetUIColor(UIColorType _type, const engine::Color& _color) override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void Awake() override;
    void OnDestroy() override;
};

} // namespace KesUtil::UI
