/*
 * Answers what time it is and how far local time lies from UTC. One shared state behind a mutex
 * holds the current source and an optional fixed offset. UtcNow asks the source, Now converts its
 * answer to local time, and the offset lookups prefer the fixed offset to the C library's.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>

namespace engine {

namespace {

class SystemClock : public IClockSource {
public:
    DateTime UtcNow() override {
        auto since = std::chrono::system_clock::now().time_since_epoch();
        // A tick is 100 nanoseconds, so one second gives 10,000,000 ticks.
        int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
        return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
    }
};

struct ClockState {
    std::mutex mutex;
    std::shared_ptr<IClockSource> source = std::make_shared<SystemClock>();
    std::optional<TimeSpan> offset;
};

ClockState& State() {
    static ClockState state;
    return state;
}

TimeSpan MachineOffset(int64_t utcTicks) {
    std::time_t seconds = static_cast<std::time_t>((utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    // When the C library cannot convert the time, local time is taken as UTC.
    if (!localtime_r(&seconds, &local)) return TimeSpan();
    return TimeSpan(local.tm_gmtoff * TimeSpan::TicksPerSecond);
}

} // namespace

DateTime Clock::UtcNow() {
    // The copy keeps the source alive if another thread replaces it, and lets its UtcNow run
    // outside the lock, so a source may itself call Clock without deadlock.
    std::shared_ptr<IClockSource> source;
    {
        std::lock_guard lock(State().mutex);
        source = State().source;
    }
    return source->UtcNow();
}

DateTime Clock::Now() {
    return UtcNow().ToLocalTime();
}

void Clock::SetSource(std::shared_ptr<IClockSource> source) {
    std::lock_guard lock(State().mutex);
    // Null puts the system clock back, which is how ResetSource works.
    State().source = source ? std::move(source) : std::make_shared<SystemClock>();
}

void Clock::ResetSource() {
    SetSource(nullptr);
}

void Clock::SetLocalOffset(TimeSpan offset) {
    std::lock_guard lock(State().mutex);
    State().offset = offset;
}

void Clock::ResetLocalOffset() {
    std::lock_guard lock(State().mutex);
    State().offset.reset();
}

TimeSpan Clock::LocalOffsetAtUtc(int64_t utcTicks) {
    {
        std::lock_guard lock(State().mutex);
        if (State().offset) return *State().offset;
    }
    return MachineOffset(utcTicks);
}

TimeSpan Clock::LocalOffsetAtLocal(int64_t localTicks) {
    // The offset at the instant the wall-clock time would have if it were UTC, then corrected
    // once: exact except inside the hour a daylight-saving change skips or repeats.
    TimeSpan guess = LocalOffsetAtUtc(localTicks);
    // Say the offset goes from +1 to +2 hours at 01:00 UTC. For local 01:30 the guess, taken at
    // 01:30 UTC, is +2; the second lookup, at 23:30 UTC the day before, gives the right +1.
    return LocalOffsetAtUtc(localTicks - guess.Ticks());
}

} // namespace engine
