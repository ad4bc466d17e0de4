#pragma once

#include "engine/core/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A date and time of the proleptic Gregorian calendar as .NET holds it: ticks of 100 ns since
// 0001-01-01 00:00 (up to the end of 9999-12-31) and a kind. Comparisons look at the ticks only.
// Construction or arithmetic outside the range throws std::out_of_range. Local conversions use
// Clock's local offset.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3155378975999999999LL;
    // Ticks of 1970-01-01 00:00.
    static constexpr int64_t UnixEpochTicks = 621355968000000000LL;

    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static bool IsLeapYear(int year);
    // Days of the month; std::out_of_range for a month outside 1..12 or a year outside 1..9999.
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks, kind); }

    int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks / TimeSpan::TicksPerMillisecond % 1000); }
    DayOfWeek GetDayOfWeek() const { return static_cast<DayOfWeek>((ticks / TimeSpan::TicksPerDay + 1) % 7); }
    int DayOfYear() const;
    DateTime Date() const { return DateTime(ticks - ticks % TimeSpan::TicksPerDay, kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

    DateTime AddTicks(int64_t value) const;
    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    // These round the amount to the nearest millisecond, as TimeSpan::From* do.
    DateTime AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
    DateTime AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
    DateTime AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
    DateTime AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
    DateTime AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }
    // Calendar steps; a day past the end of the new month becomes its last day.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan value) const { return Add(value); }
    DateTime operator-(TimeSpan value) const { return AddTicks(-value.Ticks()); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }
    bool operator==(const DateTime& o) const { return ticks == o.ticks; }
    std::strong_ordering operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }

    // Utc stays; Local and Unspecified are taken as local time. Results past the ends clamp to them.
    DateTime ToUniversalTime() const;
    // Local stays; Utc and Unspecified are taken as UTC.
    DateTime ToLocalTime() const;

    // The 64-bit binary form .NET writes: the kind in the top two bits; a local time is stored as
    // its UTC instant and read back in the current local offset.
    int64_t ToBinary() const;
    static DateTime FromBinary(int64_t data);

    // The invariant culture's default text, "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // A custom format of the invariant culture: yyyy, yy, MMM (Jan), MM, M, ddd (Mon), dd, d, HH, H,
    // mm, m, ss, s, fff; text in single or double quotes and characters after '\' are literal, as is
    // any other character. A one-letter (standard) format throws std::invalid_argument.
    std::string ToString(std::string_view format) const;

    // Strict parse of the whole text with one such format: fixed-width fields take exactly that
    // many digits, one-letter fields one or two, names any letter case; no extra white space; the
    // date must exist and a parsed day name must match it. Two-digit years 00-49 are 2000-2049,
    // 50-99 are 1950-1999. Without year, month and day the date is today's (Clock::Now); with only
    // some of them the missing ones are the current year, month 1, day 1. The result has `kind`.
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& out,
                              DateTimeKind kind = DateTimeKind::Unspecified);

private:
    static int64_t DateToTicks(int year, int month, int day);
    void GetDate(int& year, int& month, int& day) const;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

} // namespace engine
