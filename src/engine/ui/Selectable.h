#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// A control that can be interactable or not and follows the pointer's state over it (the state a
// drawing backend tints the target graphic by).
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    Ref<Graphic> targetGraphic;

    bool interactable() const { return canInteract; }
    void SetInteractable(bool interactable) { canInteract = interactable; }
    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return canInteract && isActiveAndEnabled(); }
    SelectionState currentSelectionState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnDisable() override;

private:
    bool canInteract = true;
    bool pointerDown = false;
    bool pointerInside = false;
};

} // namespace engine
