/*
 * Checks DateTime from its tick count up to calendar fields, arithmetic, formatting, exact
 * parsing, conversion between local and UTC, and the binary form. Results that depend on the local
 * offset or on the current date are pinned through Clock, whose settings are shared by the
 * program; FixedZone sets the offset and puts offset and source back when the test ends. Comparing
 * two dates looks at ticks only, so tests that care about the kind check it separately.
 */
#include "engine/core/DateTime.h"
#include "engine/core/Clock.h"
#include "engine/core/ScriptedClock.h"

#include <gtest/gtest.h>

namespace engine_core_DateTimeTest {

using namespace engine;

namespace {

// Fixes the local offset (and, where asked, the clock) for one test.
struct FixedZone {
    explicit FixedZone(TimeSpan offset) { Clock::SetLocalOffset(offset); }
    // Being a destructor, this also runs when a failed ASSERT leaves the test early. It resets the
    // source as well, so a test may set a scripted clock without cleaning up itself.
    ~FixedZone() {
        Clock::ResetLocalOffset();
        Clock::ResetSource();
    }
};

} // namespace

TEST(DateTime, TicksCountFromYearOne) {
    struct Case {
        DateTime date;
        int64_t ticks;
    };
    // A millisecond is 10000 ticks, so the last whole millisecond of year 9999 lies 9999 ticks
    // before the greatest value.
    const Case cases[] = {
        {DateTime(1, 1, 1), 0},
        {DateTime(1970, 1, 1), DateTime::UnixEpochTicks},
        {DateTime(2000, 1, 1), 630822816000000000LL},
        {DateTime(9999, 12, 31, 23, 59, 59, 999), DateTime::MaxTicks - 9999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.date.Ticks(), c.ticks);
}

TEST(DateTime, CalendarFieldsOfKnownDays) {
    struct Case {
        int y, m, d;
        DayOfWeek weekday;
        int dayOfYear;
    };
    // The first of March 1900 is day 31 + 28 + 1 = 60, since 1900 is no leap year, while in 2000
    // day 60 is the 29th of February.
    const Case cases[] = {
        {1, 1, 1, DayOfWeek::Monday, 1},        {2000, 1, 1, DayOfWeek::Saturday, 1},
        {2000, 2, 29, DayOfWeek::Tuesday, 60},  {1900, 3, 1, DayOfWeek::Thursday, 60},
        {2024, 2, 29, DayOfWeek::Thursday, 60}, {2024, 12, 31, DayOfWeek::Tuesday, 366},
        {2023, 12, 31, DayOfWeek::Sunday, 365}, {9999, 12, 31, DayOfWeek::Friday, 365},
    };
    for (const Case& c : cases) {
        // A time of day is added so that the date fields are also checked away from midnight.
        DateTime t(c.y, c.m, c.d, 13, 14, 15);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.GetDayOfWeek(), c.weekday) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(t.Hour(), 13);
        EXPECT_EQ(t.Minute(), 14);
        EXPECT_EQ(t.Second(), 15);
    }
}

TEST(DateTime, EveryDayOfTheCalendarReadsBackAsItsOwnDate) {
    // A plain counter of year, month and day runs beside the day number, taking only the month
    // lengths from DateTime.
    int y = 1, m = 1, d = 1;
    for (int64_t n = 0; n <= DateTime::MaxTicks / TimeSpan::TicksPerDay; ++n) {
        DateTime t(n * TimeSpan::TicksPerDay);
        // ASSERT rather than EXPECT: one wrong day would put the rest out of step and report
        // millions of failures.
        ASSERT_EQ(t.Year(), y);
        ASSERT_EQ(t.Month(), m);
        ASSERT_EQ(t.Day(), d);
        if (++d > DateTime::DaysInMonth(y, m)) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
    // After the 31st of December 9999 the counter has moved on once more, which shows that the
    // loop reached the last day.
    EXPECT_EQ(y, 10000);
}

TEST(DateTime, InvalidDatesAndOverflowThrow) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
    // So many years lie far outside an int once counted in months, and must still end in the
    // exception instead of wrapping into a valid date.
    EXPECT_THROW(DateTime(2000, 1, 1).AddYears(INT32_MAX), std::out_of_range);
    // The 29th does not exist in 1999, so the day is cut to the 28th and nothing is thrown.
    EXPECT_EQ(DateTime(2000, 2, 29).AddYears(-1), DateTime(1999, 2, 28));
}

TEST(DateTime, Arithmetic) {
    struct Case {
        DateTime from;
        int months;
        DateTime to;
    };
    // A day the target month lacks becomes its last day: the 31st of January 2024 plus one month
    // is the 29th of February. Going back 13 months from January 2024 crosses two year ends, into
    // December 2022.
    const Case cases[] = {
        {DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
        {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
        {DateTime(2023, 12, 15), 1, DateTime(2024, 1, 15)},
        {DateTime(2024, 1, 15), -13, DateTime(2022, 12, 15)},
        {DateTime(2024, 2, 29), 12, DateTime(2025, 2, 28)},
        {DateTime(2024, 5, 5, 6, 7, 8), 0, DateTime(2024, 5, 5, 6, 7, 8)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.from.AddMonths(c.months), c.to) << c.to.ToString();

    DateTime a(2024, 3, 10, 23, 30, 0);
    EXPECT_EQ(a.AddMinutes(45), DateTime(2024, 3, 11, 0, 15, 0));
    EXPECT_EQ((a.AddDays(2) - a).TotalHours(), 48.0);
    // 0.0025 seconds is 2.5 milliseconds; the half goes up to 3, not to the even 2.
    EXPECT_EQ(a.AddSeconds(0.0025).Millisecond(), 3); // rounded to the millisecond
    EXPECT_EQ(a.Date(), DateTime(2024, 3, 10));
    EXPECT_EQ(a.TimeOfDay(), TimeSpan(23, 30, 0));
    EXPECT_LT(a, a.AddTicks(1));
    EXPECT_EQ(DateTime(5, DateTimeKind::Utc), DateTime(5, DateTimeKind::Local)); // ticks only
}

TEST(DateTime, Formats) {
    // Month, day and time are single digits, so padded and unpadded fields give different text.
    DateTime t(2024, 3, 5, 7, 8, 9, 45);
    struct Case {
        const char* format;
        const char* text;
    };
    // Quoted text and a character after a backslash are copied as they are, so the y in the last
    // format is a letter and not a year.
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2024-03-05 07:08:09"},
        {"yyyy-MM-dd", "2024-03-05"},
        {"dd", "05"},
        {"yyMMdd", "240305"},
        {"yyMMddHH", "24030507"},
        {"yyyyMMdd", "20240305"},
        {"yyyyMMddHHmmss", "20240305070809"},
        {"ddd, dd MMM yyyy HH:mm:ss 'GMT'", "Tue, 05 Mar 2024 07:08:09 GMT"},
        {"H:m:s.fff", "7:8:9.045"},
        {"d/M \\y", "5/3 y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.ToString(c.format), c.text) << c.format;
    EXPECT_EQ(t.ToString(), "03/05/2024 07:08:09");
    EXPECT_EQ(DateTime(5, 1, 1).ToString("yyyy-MM-dd"), "0005-01-01");
    // A lone d is refused as a format of its own, although d works as the day's number beside
    // other characters, as in the table above.
    EXPECT_THROW(t.ToString("d"), std::invalid_argument);
    EXPECT_THROW(t.ToString("yyyyy"), std::invalid_argument);
}

TEST(DateTime, StrictExactParse) {
    struct Case {
        const char* text;
        const char* format;
        bool ok;
        DateTime expected;
    };
    // Parsing is strict: each field needs its full number of digits, no blanks are skipped, and
    // the date must exist. Two-digit years up to 49 belong to 2000 and from 50 on to 1900. Day and
    // month names match in any case, but the weekday has to agree with the date: the 5th of March
    // 2024 is a Tuesday, so Wed is refused. An unclosed quote in the format makes the parse fail
    // without throwing.
    const Case cases[] = {
        {"2024-03-05 07:08:09", "yyyy-MM-dd HH:mm:ss", true, DateTime(2024, 3, 5, 7, 8, 9)},
        {"2024-3-05 07:08:09", "yyyy-MM-dd HH:mm:ss", false, {}},
        {" 2024-03-05", "yyyy-MM-dd", false, {}},
        {"2024-03-05 ", "yyyy-MM-dd", false, {}},
        {"2024-02-30", "yyyy-MM-dd", false, {}},
        {"2023-02-29", "yyyy-MM-dd", false, {}},
        {"2024-02-29", "yyyy-MM-dd", true, DateTime(2024, 2, 29)},
        {"2024-13-01", "yyyy-MM-dd", false, {}},
        {"0000-01-01", "yyyy-MM-dd", false, {}},
        {"2024-03-05 24:00:00", "yyyy-MM-dd HH:mm:ss", false, {}},
        {"2024-03-05 23:60:00", "yyyy-MM-dd HH:mm:ss", false, {}},
        {"2024/03/05", "yyyy-MM-dd", false, {}},
        {"", "yyyy-MM-dd", false, {}},
        {"991231", "yyMMdd", true, DateTime(1999, 12, 31)},
        {"490101", "yyMMdd", true, DateTime(2049, 1, 1)},
        {"500101", "yyMMdd", true, DateTime(1950, 1, 1)},
        {"24030507", "yyMMddHH", true, DateTime(2024, 3, 5, 7, 0, 0)},
        {"20240305", "yyyyMMdd", true, DateTime(2024, 3, 5)},
        {"2024030", "yyyyMMdd", false, {}},
        {"202403055", "yyyyMMdd", false, {}},
        {"20240305070809", "yyyyMMddHHmmss", true, DateTime(2024, 3, 5, 7, 8, 9)},
        {"Tue, 05 Mar 2024 07:08:09 GMT", "ddd, dd MMM yyyy HH:mm:ss 'GMT'", true, DateTime(2024, 3, 5, 7, 8, 9)},
        {"tue, 05 MAR 2024 07:08:09 GMT", "ddd, dd MMM yyyy HH:mm:ss 'GMT'", true, DateTime(2024, 3, 5, 7, 8, 9)},
        {"Wed, 05 Mar 2024 07:08:09 GMT", "ddd, dd MMM yyyy HH:mm:ss 'GMT'", false, {}},
        {"Tue, 05 Mar 2024 07:08:09 UTC", "ddd, dd MMM yyyy HH:mm:ss 'GMT'", false, {}},
        {"Tue, 05 Mrz 2024 07:08:09 GMT", "ddd, dd MMM yyyy HH:mm:ss 'GMT'", false, {}},
        {"Tue, 5 Mar 2024 07:08:09 GMT", "ddd, dd MMM yyyy HH:mm:ss 'GMT'", false, {}},
        {"Tu", "ddd", false, {}},
        {"2024-03-05", "yyyy-MM-dd '", false, {}},
    };
    for (const Case& c : cases) {
        // Starts at 7 ticks, so a failed parse is seen to reset the output to the default date.
        DateTime out(7);
        EXPECT_EQ(DateTime::TryParseExact(c.text, c.format, out), c.ok) << c.text << " / " << c.format;
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(DateTime, ParseFillsMissingDateFieldsFromTheClock) {
    // With no offset the local date equals the scripted UTC date, so the filled-in fields do not
    // depend on the machine's zone.
    FixedZone zone{TimeSpan()};
    Clock::SetSource(std::make_shared<ScriptedClock>(DateTime(2024, 6, 20, 10, 0, 0, DateTimeKind::Utc)));
    DateTime out;
    // A day alone takes its year from the clock but January as its month. A time alone takes the
    // whole current date, and a year alone means its first of January.
    ASSERT_TRUE(DateTime::TryParseExact("15", "dd", out));
    EXPECT_EQ(out, DateTime(2024, 1, 15));
    ASSERT_TRUE(DateTime::TryParseExact("07:30", "HH:mm", out));
    EXPECT_EQ(out, DateTime(2024, 6, 20, 7, 30, 0));
    ASSERT_TRUE(DateTime::TryParseExact("2030", "yyyy", out, DateTimeKind::Utc));
    EXPECT_EQ(out, DateTime(2030, 1, 1));
    EXPECT_EQ(out.Kind(), DateTimeKind::Utc);
}

TEST(DateTime, LocalConversionsUseTheConfiguredOffset) {
    FixedZone zone(TimeSpan(9, 0, 0));
    DateTime utc(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local, DateTime(2024, 1, 1, 9, 0, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // Equality ignores the kind, hence the separate check on the next line.
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(2024, 1, 1).ToLocalTime(), local); // unspecified reads as UTC here
    EXPECT_EQ(DateTime(2024, 1, 1).ToUniversalTime(), DateTime(2023, 12, 31, 15, 0, 0)); // and as local here
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());                 // clamped
    // A local time in the first hours of year 1 lies before UTC's zero and wraps in binary form.
    DateTime early(1, 1, 1, 1, 0, 0, DateTimeKind::Local);
    // One o'clock less nine hours is eight hours before zero ticks, a negative instant that
    // FromBinary has to recognise and undo.
    EXPECT_EQ(DateTime::FromBinary(early.ToBinary()), early);
}

TEST(DateTime, BinaryFormKeepsKindAndInstant) {
    FixedZone zone(TimeSpan(-5, 0, 0));
    DateTime utc(2024, 3, 5, 7, 8, 9, DateTimeKind::Utc);
    // The two highest bits hold the kind: bit 62 marks UTC, and an unspecified date carries
    // neither bit, so its binary form is just its ticks.
    EXPECT_EQ(static_cast<uint64_t>(utc.ToBinary()), static_cast<uint64_t>(utc.Ticks()) | 0x4000000000000000ULL);
    EXPECT_EQ(DateTime(123).ToBinary(), 123);
    DateTime local = utc.ToLocalTime();
    // Bit 63 marks a local date, and the ticks stored beside it are those of the UTC instant, not
    // of the local reading.
    EXPECT_EQ(static_cast<uint64_t>(local.ToBinary()), static_cast<uint64_t>(utc.Ticks()) | 0x8000000000000000ULL);
    for (DateTime t : {utc, local, DateTime(2024, 3, 5), DateTime(1, 1, 1, 1, 0, 0, DateTimeKind::Local)}) {
        DateTime back = DateTime::FromBinary(t.ToBinary());
        EXPECT_EQ(back, t);
        EXPECT_EQ(back.Kind(), t.Kind());
    }
}

TEST(DateTime, MachineOffsetComesFromTheTimeZone) {
    const char* previous = getenv("TZ");
    // Copied because setenv may change or free the text that getenv pointed to.
    std::string saved = previous ? previous : "";
    // POSIX counts zone offsets west of Greenwich as positive, hence the minus sign for a zone in
    // the east.
    setenv("TZ", "XST-9", 1); // nine hours east of UTC, no daylight saving
    tzset();
    // Drops any fixed offset, so the next call has to ask the system's time zone.
    Clock::ResetLocalOffset();
    EXPECT_EQ(Clock::LocalOffsetAtUtc(DateTime(2024, 1, 1).Ticks()), TimeSpan(9, 0, 0));
    // A variable that was not set is removed again and not left empty, since an empty TZ and a
    // missing one mean different zones.
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // The C library keeps the zone it last read, so it is told to read the restored variable.
    tzset();
}

} // namespace engine_core_DateTimeTest
