/*
 * Builds intervals from fractional counts of a unit and prints them as text. The five factories
 * share FromUnit, which works in milliseconds, so their results are whole multiples of 10000
 * ticks.
 */
#include "engine/core/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

TimeSpan FromUnit(double value, int64_t ticksPerUnit) {
    // Tested first, because NaN would pass both range comparisons below.
    if (std::isnan(value)) throw std::out_of_range("TimeSpan: NaN is not an interval");
    double ticksPerMs = static_cast<double>(TimeSpan::TicksPerMillisecond);
    double milliseconds = value * (static_cast<double>(ticksPerUnit) / ticksPerMs);
    // Adding half away from zero lets the truncating cast round: 0.0625 s is 62.5 ms, becomes 63
    // and gives 630000 ticks; -0.0625 s gives -630000.
    milliseconds += milliseconds >= 0 ? 0.5 : -0.5;
    const double limit = static_cast<double>(std::numeric_limits<int64_t>::max() / TimeSpan::TicksPerMillisecond);
    // Must precede the cast, which is undefined for a double outside int64_t. Infinities end here
    // too.
    if (milliseconds > limit || milliseconds < -limit) throw std::out_of_range("TimeSpan: interval too long");
    return TimeSpan(static_cast<int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

} // namespace

TimeSpan TimeSpan::FromDays(double value) {
    return FromUnit(value, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double value) {
    return FromUnit(value, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return FromUnit(value, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return FromUnit(value, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return FromUnit(value, TicksPerMillisecond);
}

std::string TimeSpan::ToString() const {
    // Negating as unsigned also works for the lowest int64_t, which has no positive counterpart.
    uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    uint64_t days = magnitude / TicksPerDay;
    uint64_t rest = magnitude % TicksPerDay;
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%s", ticks < 0 ? "-" : "");
    if (days > 0) n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(days));
    // For -864015000000 ticks the pieces are "-", "1.", "00:00:01" and ".5000000". The fraction
    // has seven digits, as a second holds 10000000 ticks, and is left out when zero.
    n += std::snprintf(buffer + n, sizeof buffer - n, "%02llu:%02llu:%02llu",
                       static_cast<unsigned long long>(rest / TicksPerHour),
                       static_cast<unsigned long long>(rest / TicksPerMinute % 60),
                       static_cast<unsigned long long>(rest / TicksPerSecond % 60));
    if (uint64_t fraction = rest % TicksPerSecond; fraction != 0)
        std::snprintf(buffer + n, sizeof buffer - n, ".%07llu", static_cast<unsigned long long>(fraction));
    return buffer;
}

} // namespace engine
