#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/ScrollRect.h"

namespace KesUtil::TableView {

// The engine's scroll view with two more events, raised after its own begin-drag and end-drag
// handling (also when another component hands it a drag).
class EventControlledScrollRect : public engine::ScrollRect {
public:
    using DragEvent = engine::Event<>;

    DragEvent OnBeginDragActions;
    DragEvent OnEndDragActions;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
};

} // namespace KesUtil::TableView
