/*
 * Converts UTC instants to local days and places those days in numbered weeks and seasons. An
 * instant is shifted by the local offset and divided into whole days; that day number is what
 * Week, Season and DayText take, so the offset is applied once and not again.
 */
#include "gameserver/ServerClock.h"

#include "engine/core/Clock.h"

#include <algorithm>
#include <utility>

namespace gameserver {

ServerClock::ServerClock(std::shared_ptr<engine::IClockSource> source, std::optional<engine::TimeSpan> localOffset,
                         engine::DateTime firstDay)
    : source(std::move(source)), localOffset(localOffset), firstDay(firstDay.Ticks() / engine::TimeSpan::TicksPerDay) {}

engine::DateTime ServerClock::UtcNow() const {
    return source ? source->UtcNow() : engine::Clock::UtcNow();
}

engine::DateTime ServerClock::ToLocal(engine::DateTime utc) const {
    // Without a fixed offset, the zone is asked about this very instant, not about the present.
    const engine::TimeSpan offset = localOffset ? *localOffset : engine::Clock::LocalOffsetAtUtc(utc.Ticks());
    return engine::DateTime(utc.Ticks() + offset.Ticks(), engine::DateTimeKind::Local);
}

std::int64_t ServerClock::Day(engine::DateTime utc) const {
    return ToLocal(utc).Ticks() / engine::TimeSpan::TicksPerDay;
}

ServerClock::Period ServerClock::Within(std::int64_t day, int length) const {
    // Day 30 after the first day gives 30 / 7 + 1 = week 5 and 30 % 7 + 1 = day 3. Earlier days
    // clamp to 0, so they all read as day 1.
    const std::int64_t since = std::max<std::int64_t>(0, day - firstDay);
    return Period{static_cast<int>(since / length) + 1, static_cast<int>(since % length) + 1};
}

ServerClock::Period ServerClock::Week(std::int64_t day) const {
    return Within(day, WeekDays);
}

ServerClock::Period ServerClock::Season(std::int64_t day) const {
    return Within(day, SeasonDays);
}

std::string ServerClock::LocalTimeText(engine::DateTime utc) const {
    return ToLocal(utc).ToString("yyyy-MM-dd HH:mm:ss");
}

std::string ServerClock::DayText(std::int64_t day) {
    return engine::DateTime(day * engine::TimeSpan::TicksPerDay).ToString("yyyy-MM-dd");
}

} // namespace gameserver
