#pragma once

#include <cstdint>
#include <functional>

namespace KesUtil::PerformanceChecker {

// A monotonic stopwatch counting whole milliseconds. The time is accumulated over the runs
// between Start and Stop until Reset.
class Stopwatch {
public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<int64_t()>;

    Stopwatch();
    explicit Stopwatch(Clock clock) : clock(std::move(clock)) {}

    void Start();
    void Stop();
    void Reset();
    void Restart();
    int64_t ElapsedMilliseconds() const;
    bool IsRunning() const { return running; }

private:
    Clock clock;
    int64_t accumulated = 0;
    int64_t startedAt = 0;
    bool running = false;
};

} // namespace KesUtil::PerformanceChecker
