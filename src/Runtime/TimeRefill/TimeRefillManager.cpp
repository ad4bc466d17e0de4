/*
 * Turns elapsed server time into points on a counter, up to a limit. Setup hands over the counter
 * and the time stamp; Update then measures the time since the stamp, publishes the fraction in
 * FillRate and adds the whole points. FillRate also steers the change callback: at exactly 0
 * nothing is filling, so a change of the counter restarts the interval. The countdown methods read
 * FillRate, so they are as fresh as the last Update.
 */
#include "Runtime/TimeRefill/TimeRefillManager.h"

#include "Runtime/ServerTime/ServerTimeManager.h"
#include "engine/core/TextFormat.h"

#include <algorithm>
#include <cmath>

namespace KesUtil::TimeRefill {

using ServerTime::ServerTimeManager;

void TimeRefillManager::Setup(std::shared_ptr<KesDB::Variable::IVariable> targetCount, int max, int refillTimeSec,
                              std::shared_ptr<KesDB::Variable::IVariable> last, std::function<void()> onRefill) {
    onRefillCallback = std::move(onRefill);
    MaxCount = max;
    RefillTime = refillTimeSec;
    currentCount = std::move(targetCount);
    lastTimestamp = std::move(last);
    if (!currentCount) return;
    // Unsubscribing needs the old callback, so it comes before onCountChanged is overwritten.
    if (subscribedCount) subscribedCount->Unsubscribe(onCountChanged);
    onCountChanged = [this](KesDB::Variable::IVariableReadOnly&) { resetTimestamp(); };
    subscribedCount = currentCount;
    subscribedCount->Subscribe(onCountChanged, false);
}

bool TimeRefillManager::IsMax() const {
    return currentCount && currentCount->AsInt() >= MaxCount;
}

// At RefillTime 60 a rate of 0.25 leaves 45 seconds and a rate of -0.25 leaves 75.
std::int32_t TimeRefillManager::LeftRefillSecond() const {
    float left = (1.0f - FillRate->AsFloat()) * static_cast<float>(RefillTime);
    // A fill rate that went far negative (a clock set back) cannot leave the int range.
    return static_cast<std::int32_t>(std::clamp(left, -2147483520.0f, 2147483520.0f));
}

std::string TimeRefillManager::LeftRefillTime() const {
    if (IsMax()) return {};
    const std::int32_t seconds = LeftRefillSecond();
    // Minutes without the full hours: 3725 seconds give 62 - 60 = 2, shown as "1:02:05".
    const std::int32_t minutes = seconds / 60 - (seconds / 3600) * 60;
    if (seconds < 3600) return engine::Format("{0:D2}:{1:D2}", minutes, seconds % 60);
    return engine::Format("{0}:{1:D2}:{2:D2}", seconds / 3600, minutes, seconds % 60);
}

void TimeRefillManager::Update() {
    if (RefillTime <= 0 || !currentCount || !lastTimestamp) return;
    if (currentCount->AsInt() >= MaxCount) {
        // The zero lets resetTimestamp restart the interval at the next spend; otherwise the time
        // spent full would count towards new points.
        FillRate->SetAsFloat(0.0f);
        return;
    }
    const std::int64_t now = ServerTimeManager::Instance()->TimestampUnix();
    // With RefillTime 60 and 150 seconds elapsed x is 2.5: the rate becomes 0.5 and two points are
    // added.
    float x = static_cast<float>(now - lastTimestamp->AsInt()) / static_cast<float>(RefillTime);
    x = std::min(x, static_cast<float>(MaxCount));
    // 64-bit, so an elapsed time far in the negative cannot overflow the thousandths.
    const std::int64_t thousandths = static_cast<std::int64_t>(x * 1000.0f);
    FillRate->SetAsFloat(static_cast<float>(thousandths % 1000) / 1000.0f);
    const std::int64_t whole = static_cast<std::int64_t>(std::floor(x));
    // A negative elapsed time has a negative floor, so it takes no points away.
    if (whole <= 0) return;
    currentCount->SetAsInt(static_cast<int>(std::min<std::int64_t>(currentCount->AsInt() + whole, MaxCount)));
    // The part of an interval beyond the whole ones is dropped.
    lastTimestamp->SetAsInt(ServerTimeManager::Instance()->TimestampUnix());
    if (onRefillCallback) onRefillCallback();
}

void TimeRefillManager::resetTimestamp() {
    if (FillRate->AsFloat() != 0.0f) return;
    if (lastTimestamp) lastTimestamp->SetAsInt(ServerTimeManager::Instance()->TimestampUnix());
    if (onRefillCallback) onRefillCallback();
}

void TimeRefillManager::OnDestroy() {
    // The callback captures a raw this, so it must not stay subscribed beyond the component's
    // life.
    if (subscribedCount) subscribedCount->Unsubscribe(onCountChanged);
    subscribedCount.reset();
}

} // namespace KesUtil::TimeRefill
