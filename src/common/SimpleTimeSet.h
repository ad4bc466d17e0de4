#pragma once

#include "common/CallBack.h"
#include "common/TimeType.h"

#include <cstdint>
#include <string>

// A whole-second countdown driven by its owner once per frame, with start and end callbacks,
// minute and second texts and a device save of the remaining time and the moment it was saved.
class SimpleTimeSet {
public:
    // Whole seconds left.
    int totalTime = 0;
    // Frame time gathered toward the next second.
    float timeDelay = 0.0f;
    // Minutes of the remaining time (total minutes, not reduced to an hour).
    int m = 0;
    // Seconds of the remaining time, 0 to 59.
    int s = 0;
    CallBack::CallBackVoid callbackStartTime;
    CallBack::CallBackVoid callbackEndTime;
    // 0 never started, 1 running, 2 finished.
    int timeStart = 0;
    // The local moment of the last save, as a 64-bit date value.
    std::int64_t saveCurrentTime = 0;
    TimeType timeType = TimeType::Energy;
    int timeIndex = 0;

    int TotalTime() const { return totalTime; }
    void SetCallbackStartTime(CallBack::CallBackVoid callback) { callbackStartTime = std::move(callback); }
    void SetCallbackEndTime(CallBack::CallBackVoid callback) { callbackEndTime = std::move(callback); }

    void StartTimeData(int totalTime);
    void StartTimeData(TimeType timeType, int timeIndex, int totalTime);
    // One frame of the countdown; does nothing unless running.
    void UpdateTimeCalcu();
    void NowSaveTime();
    void LoadTime();

    // "mm:ss" with the minutes reduced to the hour.
    std::string GetTimeMinute() const;
    // "hh:mm:ss".
    std::string GetTimeHour() const;

    // The device save key: type name, index, "TypeTime".
    std::string SaveKey() const;

private:
    void SplitTime();
};
