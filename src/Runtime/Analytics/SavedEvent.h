#pragma once

#include "Runtime/Analytics/EventData.h"

#include <string>
#include <utility>

namespace KesUtil::Analytics {

// An event kept while the service is not available yet.
struct SavedEvent {
    SavedEvent(std::string name, EventDataPtr eventData, int value)
        : Name(std::move(name)), EventData(std::move(eventData)), Value(value) {}

    std::string Name;
    EventDataPtr EventData;
    int Value;
};

} // namespace KesUtil::Analytics
