#include "engine/ui/EventTrigger.h"

namespace engine {

Event<PointerEventData&>& EventTrigger::On(EventTriggerType type) {
    for (Entry& e : triggers)
        if (e.eventID == type) return e.callback;
    triggers.push_back({type, {}});
    return triggers.back().callback;
}

void EventTrigger::Raise(EventTriggerType type, PointerEventData& eventData) {
    // Listeners may add entries, so the matching ones are copied first.
    std::vector<Event<PointerEventData&>> due;
    for (const Entry& e : triggers)
        if (e.eventID == type) due.push_back(e.callback);
    for (const auto& callback : due)
        callback.Invoke(eventData);
}

} // namespace engine
