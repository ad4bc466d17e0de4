#pragma once

#include "engine/core/DateTime.h"

namespace engine {

// Where the wall clock comes from: the system clock by default, a ScriptedClock in tests.
class IClockSource {
public:
    virtual ~IClockSource() = default;
    // The current instant, of kind Utc. May be called from any thread.
    virtual DateTime UtcNow() = 0;
};

} // namespace engine
