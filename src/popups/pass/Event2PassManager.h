#pragma once

#include "popups/pass/EventPassPopup.h"

// Event pass 2: its score is the energy used (device save "UseEnergy"), its tiers the second
// event-pass table, its tracks Event10 to Event12. The scene object is named "Event2PassManager";
// the top bar's "EventBtn2" opens it.
class Event2PassManager : public EventPassPopup {
public:
    static const EventPassColumn Column2;

    Event2PassManager() : EventPassPopup(Column2) {}
};
