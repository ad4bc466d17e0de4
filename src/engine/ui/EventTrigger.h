/*
 * Lets listeners be attached to pointer events on an object without writing a handler class. Each
 * handler override passes its event to Raise with the matching kind, and Raise invokes the
 * callbacks of the entries in `triggers` that have that kind. On finds or creates the entry to
 * which listeners are added.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventHandlers.h"

#include <vector>

namespace engine {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag
};

// Calls listeners per pointer event kind. It handles every kind, so like any handler it takes
// those events from the objects above it.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    // Several entries may share a kind: Raise invokes them all in list order, while On returns the
    // first.
    struct Entry {
        EventTriggerType eventID;
        Event<PointerEventData&> callback;
    };
    // On returns a reference into this vector, so adding another entry can invalidate it; add
    // listeners right away rather than keeping the reference.
    std::vector<Entry> triggers;

    // The listeners of a kind (an entry is added when there is none).
    Event<PointerEventData&>& On(EventTriggerType type);

    void OnPointerEnter(PointerEventData& eventData) override { Raise(EventTriggerType::PointerEnter, eventData); }
    void OnPointerExit(PointerEventData& eventData) override { Raise(EventTriggerType::PointerExit, eventData); }
    void OnPointerDown(PointerEventData& eventData) override { Raise(EventTriggerType::PointerDown, eventData); }
    void OnPointerUp(PointerEventData& eventData) override { Raise(EventTriggerType::PointerUp, eventData); }
    void OnPointerClick(PointerEventData& eventData) override { Raise(EventTriggerType::PointerClick, eventData); }
    void OnInitializePotentialDrag(PointerEventData& eventData) override {
        Raise(EventTriggerType::InitializePotentialDrag, eventData);
    }
    void OnBeginDrag(PointerEventData& eventData) override { Raise(EventTriggerType::BeginDrag, eventData); }
    // Implementing this is enough for the drag search to stop here: with only a PointerClick
    // entry, a drag starting on this object still doesn't reach a scroll view above it.
    void OnDrag(PointerEventData& eventData) override { Raise(EventTriggerType::Drag, eventData); }
    void OnEndDrag(PointerEventData& eventData) override { Raise(EventTriggerType::EndDrag, eventData); }

private:
    void Raise(EventTriggerType type, PointerEventData& eventData);
};

} // namespace engine
