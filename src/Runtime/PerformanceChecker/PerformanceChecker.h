#pragma once

#include "Runtime/PerformanceChecker/Stopwatch.h"
#include "Runtime/SingletonBase/SingletonBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace KesUtil::PerformanceChecker {

// Times code with one stopwatch and logs the results.
class PerformanceChecker : public SingletonBase::SingletonBase<PerformanceChecker> {
public:
    void Initialize() override;

    // Runs `testFunc` `loop` times and returns the whole milliseconds it took.
    int64_t SpeedTest(const std::function<void()>& testFunc, int loop);
    // The same, then logs the warning "[PerformanceChecker] Time:<ms> / <testName>".
    void SpeedTest(std::string_view testName, const std::function<void()>& testFunc, int loop);
    void StartTimeCheck();
    int64_t StopTimeCheck();
    // Logs the time since the last start as "[PerformanceCheck] Time:<ms> / <log>" and starts
    // again, so consecutive calls log lap times.
    void PrintTimeCheck(std::string_view log);
    // The device's local time of day in the current culture's long time format.
    std::string GetCurrnetTimeString() const;

    std::unique_ptr<Stopwatch> stopwatch;
};

} // namespace KesUtil::PerformanceChecker
