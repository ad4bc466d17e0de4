/*
 * Adds up finished runs and, while running, the current one, all read from a replaceable clock.
 */
#include "Runtime/PerformanceChecker/Stopwatch.h"

#include <chrono>

namespace KesUtil::PerformanceChecker {

Stopwatch::Stopwatch()
    : Stopwatch([] {
          return std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
              .count();
      }) {}

void Stopwatch::Start() {
    // A second Start keeps the first start time, so time already run is not lost.
    if (running) return;
    startedAt = clock();
    running = true;
}

void Stopwatch::Stop() {
    if (!running) return;
    // Runs add up: 30 ms, a pause, then 20 ms give 50.
    accumulated += clock() - startedAt;
    running = false;
}

void Stopwatch::Reset() {
    accumulated = 0;
    running = false;
}

void Stopwatch::Restart() {
    // Reset has to come first, because Start does nothing while the watch is running.
    Reset();
    Start();
}

int64_t Stopwatch::ElapsedMilliseconds() const {
    return accumulated + (running ? clock() - startedAt : 0);
}

} // namespace KesUtil::PerformanceChecker
