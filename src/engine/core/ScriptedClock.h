#pragma once

#include "engine/core/IClockSource.h"

#include <atomic>

namespace engine {

// A wall clock for tests: stands still at the instant it was given until Set or Advance moves it.
// Thread-safe.
class ScriptedClock : public IClockSource {
public:
    explicit ScriptedClock(DateTime utc) : ticks(utc.ToUniversalTime().Ticks()) {}

    void Set(DateTime utc) { ticks = utc.ToUniversalTime().Ticks(); }
    void Advance(TimeSpan span) { ticks += span.Ticks(); }

    DateTime UtcNow() override { return DateTime(ticks.load(), DateTimeKind::Utc); }

private:
    std::atomic<int64_t> ticks;
};

} // namespace engine
