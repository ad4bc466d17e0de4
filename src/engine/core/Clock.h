#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/IClockSource.h"

#include <memory>

namespace engine {

// The injectable wall clock and the local time zone. The source is the system clock unless a test
// installs one; the local offset is the machine's (from the C library, for the instant asked
// about, so daylight saving applies) unless SetLocalOffset fixes it, which keeps tests independent
// of the TZ the machine runs in. All of it may be used from any thread.
class Clock {
public:
    static DateTime UtcNow();
    static DateTime Now();

    static void SetSource(std::shared_ptr<IClockSource> source);
    static void ResetSource();

    static void SetLocalOffset(TimeSpan offset);
    static void ResetLocalOffset();
    // The local offset from UTC at the given UTC ticks.
    static TimeSpan LocalOffsetAtUtc(int64_t utcTicks);
    // The local offset in force at the given local wall-clock ticks.
    static TimeSpan LocalOffsetAtLocal(int64_t localTicks);
};

} // namespace engine
