/*
 * Measures code with a single stopwatch that the timing methods share. Initialize must run first,
 * since they dereference the pointer it fills. Measurements cannot be nested: each start clears
 * the one in progress.
 */
#include "Runtime/PerformanceChecker/PerformanceChecker.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"

namespace KesUtil::PerformanceChecker {

void PerformanceChecker::Initialize() {
    stopwatch = std::make_unique<Stopwatch>();
}

int64_t PerformanceChecker::SpeedTest(const std::function<void()>& testFunc, int loop) {
    stopwatch->Restart();
    // A loop of 0 or less never calls testFunc. The result is the total, not an average: ten runs
    // of 5 ms give about 50.
    for (int i = 0; i < loop; ++i)
        testFunc();
    stopwatch->Stop();
    return stopwatch->ElapsedMilliseconds();
}

void PerformanceChecker::SpeedTest(std::string_view testName, const std::function<void()>& testFunc, int loop) {
    const int64_t milliseconds = SpeedTest(testFunc, loop);
    engine::Debug::LogWarning("[PerformanceChecker] Time:" + std::to_string(milliseconds) + " / " +
                              std::string(testName));
}

void PerformanceChecker::StartTimeCheck() {
    stopwatch->Restart();
}

int64_t PerformanceChecker::StopTimeCheck() {
    // Stopping a stopped watch changes nothing, so a second call returns the same time.
    stopwatch->Stop();
    return stopwatch->ElapsedMilliseconds();
}

void PerformanceChecker::PrintTimeCheck(std::string_view log) {
    // Stopped before the text is built, so the cost of logging falls into neither lap.
    stopwatch->Stop();
    engine::Debug::Log("[PerformanceCheck] Time:" + std::to_string(stopwatch->ElapsedMilliseconds()) + " / " +
                       std::string(log));
    stopwatch->Restart();
}

} // namespace KesUtil::PerformanceChecker

namespace KesUtil::PerformanceChecker {

// The engine's cultures share the invariant culture's long time pattern.
std::string PerformanceChecker::GetCurrnetTimeString() const {
    return engine::Clock::Now().ToString("HH:mm:ss");
}

} // namespace KesUtil::PerformanceChecker
