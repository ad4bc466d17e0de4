#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Clicked when the pointer is released over it (or its child) after a press on it, with no drag
// between, while it is active and interactable. A button that is not interactable still takes the
// press and so blocks what is under it.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace engine
