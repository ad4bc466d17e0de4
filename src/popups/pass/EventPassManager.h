#pragma once

#include "popups/pass/EventPassPopup.h"

// Event pass 1: its score is the slimes killed (device save "KillSlime"), its tiers the first
// event-pass table, its tracks Event00 to Event02. The scene object is named "EventPassManager"; the
// top bar's "EventBtn1" opens it.
class EventPassManager : public EventPassPopup {
public:
    static const EventPassColumn Column1;

    EventPassManager() : EventPassPopup(Column1) {}
};
