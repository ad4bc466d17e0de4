#pragma once

#include "Runtime/Analytics/EventData.h"

#include <functional>

namespace KesUtil::Analytics {

// Adds the default parameters to every event: it gets the event's parameters by reference and may
// change them in place or replace them; what it leaves behind is what is sent.
using EventParamSetter = std::function<void(EventDataPtr& eventData)>;

} // namespace KesUtil::Analytics
