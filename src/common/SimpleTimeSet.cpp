/*
 * Turns frame time into a whole-second countdown and keeps it in a device save. Starting sets
 * timeStart to 1, updates then lower totalTime, and reaching zero fires the end callback and sets
 * timeStart to 2. The text getters read m and s, which SplitTime derives from totalTime. Type and
 * index form the save key, so they must be set before saving or loading.
 */
#include "common/SimpleTimeSet.h"

#include "common/BaseSave.h"
#include "engine/core/Clock.h"
#include "engine/core/Culture.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"

void SimpleTimeSet::StartTimeData(int totalTime) {
    this->totalTime = totalTime;
    // Runs before the split, so the callback sees the new total but the old m and s.
    if (callbackStartTime) callbackStartTime();
    timeStart = 1;
    SplitTime();
}

void SimpleTimeSet::StartTimeData(TimeType timeType, int timeIndex, int totalTime) {
    this->timeType = timeType;
    this->timeIndex = timeIndex;
    StartTimeData(totalTime);
}

void SimpleTimeSet::SplitTime() {
    s = totalTime % 60;
    m = totalTime / 60;
}

void SimpleTimeSet::UpdateTimeCalcu() {
    if (timeStart != 1) return;
    timeDelay += engine::Time::deltaTime();
    // The rest of the second carries over, so the countdown keeps pace with frame time.
    if (timeDelay >= 1.0f) {
        --totalTime;
        timeDelay -= 1.0f;
        SplitTime();
    }
    if (totalTime <= 0) {
        if (callbackEndTime) callbackEndTime();
        timeStart = 2;
    }
}

std::string SimpleTimeSet::GetTimeMinute() const { return engine::Format("{0:D2}:{1:D2}", m % 60, s); }

// A total of 3725 splits into m = 62 and s = 5, giving 01:02:05 here and 02:05 from GetTimeMinute.
std::string SimpleTimeSet::GetTimeHour() const {
    return engine::Format("{0:D2}:{1:D2}:{2:D2}", m / 60, m % 60, s);
}

std::string SimpleTimeSet::SaveKey() const {
    return std::string(TimeTypeName(timeType)) + std::to_string(timeIndex) + "TypeTime";
}

void SimpleTimeSet::NowSaveTime() {
    saveCurrentTime = engine::Clock::Now().ToBinary();
    BaseSave::SaveBinary(SaveKey(), std::to_string(saveCurrentTime) + "_" + std::to_string(totalTime) + "_");
}

void SimpleTimeSet::LoadTime() {
    const std::string key = SaveKey();
    if (!BaseSave::FileExist(key)) return;
    const std::string text = BaseSave::LoadBinary<std::string>(key);
    const auto first = text.find('_');
    const auto second = first == std::string::npos ? std::string::npos : text.find('_', first + 1);
    std::int64_t moment = 0;
    int seconds = 0;
    const auto& invariant = engine::Culture::Invariant();
    // Both numbers are parsed into locals first, so a damaged save changes neither field. Without
    // a second underscore, substr clamps the oversized length and takes the rest of the text.
    if (first == std::string::npos ||
        !engine::TryParseLong(std::string_view(text).substr(0, first), moment, invariant) ||
        !engine::TryParseInt(std::string_view(text).substr(first + 1, second - first - 1), seconds, invariant)) {
        engine::Debug::LogError("timer save " + key + " is damaged (\"" + text + "\"); the timer is kept as it was");
        return;
    }
    saveCurrentTime = moment;
    totalTime = seconds;
}
