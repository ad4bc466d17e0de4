#include "engine/backend/FramePacer.h"

namespace engine {

namespace {

// With vsync, a frame that comes within this share of the period after the last one was not held
// by the display.
constexpr int HeldShareNumerator = 3, HeldShareDenominator = 4;
constexpr int DefaultRefreshRate = 60;

} // namespace

FramePacer::FramePacer(Clock::duration period, bool vsync, Clock::time_point start)
    : interval(period), synced(vsync), due(start), last(start - period) {}

FramePacer::Clock::duration FramePacer::PeriodOf(int refreshRate) {
    const int rate = refreshRate > 0 ? refreshRate : DefaultRefreshRate;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now) {
    if (synced) {
        const bool held = now - last >= interval * HeldShareNumerator / HeldShareDenominator;
        last = held ? now : last + interval;
        return last;
    }
    due = now > due + interval ? now : due;
    const Clock::time_point start = due;
    due += interval;
    return start;
}

} // namespace engine
