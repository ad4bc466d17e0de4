#pragma once

#include <chrono>

namespace engine {

// When the next frame of the window may start. Without vsync it is a frame limiter: frames are due
// one period apart on a schedule that does not drift, and after a stall (a frame later than a whole
// period) the schedule starts again from that frame instead of running frames to catch up. With
// vsync, showing a frame waits for the display, so a frame that comes a whole period after the last
// one starts at once; one that comes much sooner (the driver did not wait: a hidden window, a
// display without a refresh, a frame that was not shown because nothing changed) waits out the
// rest of the period, so that the loop never runs faster than the display.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer(Clock::duration period, bool vsync, Clock::time_point start);

    // The time the frame asked for at `now` may start (`now` or later), counted as that frame.
    Clock::time_point Next(Clock::time_point now);

    Clock::duration period() const { return interval; }
    bool vsync() const { return synced; }

    // The period of a display's refresh rate in frames a second; 60 a second when it reports none.
    static Clock::duration PeriodOf(int refreshRate);

private:
    Clock::duration interval;
    bool synced;
    Clock::time_point due;  // without vsync: when the next frame is due
    Clock::time_point last; // with vsync: when the last frame started
};

} // namespace engine
