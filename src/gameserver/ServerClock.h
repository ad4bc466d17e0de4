#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/IClockSource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace gameserver {

// The server's time and calendar. The instant comes from a clock source (the engine's wall clock
// unless one is given: tests pass a ScriptedClock and move it across days and weeks); days start
// at local midnight, in a fixed offset when one is set, else in the machine's time zone.
//
// Weeks start on Monday and a season is four weeks; both are numbered from 1 in the week of the
// first day (a Monday). A date before it belongs to the first week and season.
class ServerClock {
public:
    static constexpr int WeekDays = 7;
    static constexpr int SeasonDays = 4 * WeekDays;

    // A numbered week or season and the day within it, both from 1.
    struct Period {
        int number = 1;
        int day = 1;
    };

    explicit ServerClock(std::shared_ptr<engine::IClockSource> source = nullptr,
                         std::optional<engine::TimeSpan> localOffset = std::nullopt,
                         engine::DateTime firstDay = engine::DateTime(2024, 1, 1));

    engine::DateTime UtcNow() const;
    engine::DateTime ToLocal(engine::DateTime utc) const;
    // The local day of an instant, counted in whole days of the calendar.
    std::int64_t Day(engine::DateTime utc) const;
    std::int64_t Today() const { return Day(UtcNow()); }
    Period Week(std::int64_t day) const;
    Period Season(std::int64_t day) const;

    // "yyyy-MM-dd HH:mm:ss" of an instant in local time, and "yyyy-MM-dd" of a day.
    std::string LocalTimeText(engine::DateTime utc) const;
    static std::string DayText(std::int64_t day);

private:
    Period Within(std::int64_t day, int length) const;

    std::shared_ptr<engine::IClockSource> source;
    std::optional<engine::TimeSpan> localOffset;
    std::int64_t firstDay;
};

} // namespace gameserver
