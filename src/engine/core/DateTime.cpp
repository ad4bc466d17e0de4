/*
 * Converts between a tick count with a kind and calendar fields, text or a 64-bit binary value.
 * Calendar fields go through DateToTicks and TimeToTicks, which throw on a value out of range;
 * GetDate is the way back and serves the date getters, the month arithmetic and ToString. ToString
 * and TryParseExact both walk the steps that Compile makes of a format, so a pattern is split the
 * same way for printing and parsing. Local and UTC conversions, including the binary form of local
 * times, take their offset from Clock.
 */
#include "engine/core/DateTime.h"

#include "engine/core/Clock.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// Days of the year before each month, indexed by month - 1. The thirteenth entry is the length of
// the year, so days[month] - days[month - 1] also works for December and the month search in
// GetDate has an end.
constexpr std::array<int, 13> DaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> DaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr const char* MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* DayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Leap days included: 400 * 365 + 97, 100 * 365 + 24 and 4 * 365 + 1.
constexpr int DaysPer400Years = 146097, DaysPer100Years = 36524, DaysPer4Years = 1461;

[[noreturn]] void OutOfRange(const char* what) {
    throw std::out_of_range(std::string("DateTime: ") + what);
}

// Returns its argument so that the constructor can check the ticks inside its initializer list.
int64_t CheckedTicks(int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) OutOfRange("ticks outside 0001-01-01 .. 9999-12-31");
    return ticks;
}

// The largest result is 23:59:59, less than a day, so adding it to a valid date cannot pass
// MaxTicks. A second of 60 is refused.
int64_t TimeToTicks(int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        OutOfRange("hour, minute or second out of range");
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

// The pieces of a custom date format, longest first within each letter.
enum class Field { Year, ShortYear, MonthName, Month, DayName, Day, Hour, Minute, Second, Millisecond };

// Printing pads with zeros to minDigits; parsing needs at least minDigits and stops after
// maxDigits.
struct Token {
    std::string_view pattern;
    Field field;
    int minDigits, maxDigits; // 0 for names
};

// Compile takes the first pattern that fits, so the longer ones of a letter must come first. With
// "M" ahead of "MM", a two-digit month would become two separate fields.
constexpr Token Tokens[] = {
    {"yyyy", Field::Year, 4, 4}, {"yy", Field::ShortYear, 2, 2}, {"MMM", Field::MonthName, 0, 0},
    {"MM", Field::Month, 2, 2},  {"M", Field::Month, 1, 2},      {"ddd", Field::DayName, 0, 0},
    {"dd", Field::Day, 2, 2},    {"d", Field::Day, 1, 2},        {"HH", Field::Hour, 2, 2},
    {"H", Field::Hour, 1, 2},    {"mm", Field::Minute, 2, 2},    {"m", Field::Minute, 1, 2},
    {"ss", Field::Second, 2, 2}, {"s", Field::Second, 1, 2},     {"fff", Field::Millisecond, 3, 3},
};

// One step of a format: a field, or literal text.
struct Step {
    // Null marks a literal step. Otherwise it points into the constant Tokens table, so steps can
    // be copied and kept freely.
    const Token* token = nullptr;
    std::string literal;
};

// Splits a format from left to right into fields and literals, and throws std::invalid_argument
// when it cannot. "dd'th' MMM" gives Day, the literal "th " and MonthName. An empty format gives
// no steps.
std::vector<Step> Compile(std::string_view format) {
    if (format.size() == 1) throw std::invalid_argument("DateTime: one-letter standard formats are not supported");
    std::vector<Step> steps;
    // Joins neighbouring literal pieces into one step; a new step starts only at the front or
    // after a field.
    auto literal = [&](std::string_view text) {
        if (steps.empty() || steps.back().token) steps.push_back(Step{});
        steps.back().literal += text;
    };
    for (size_t i = 0; i < format.size();) {
        char c = format[i];
        if (c == '\'' || c == '"') {
            size_t close = format.find(c, i + 1);
            if (close == std::string_view::npos)
                throw std::invalid_argument("DateTime: unterminated quote in \"" + std::string(format) + "\"");
            literal(format.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        // A backslash at the very end has nothing to escape, so it falls through and is kept as a
        // literal character.
        if (c == '\\' && i + 1 < format.size()) {
            literal(format.substr(i + 1, 1));
            i += 2;
            continue;
        }
        const Token* match = nullptr;
        for (const Token& t : Tokens) {
            if (format.substr(i, t.pattern.size()) == t.pattern) {
                match = &t;
                break;
            }
        }
        if (match) {
            // A run longer than the longest token of its letter ("yyyyy") is not a format we print.
            size_t end = i + match->pattern.size();
            // This also catches "yyy", which matches "yy" and then sees a third y. H, m and s are
            // not in the test, so "HHH" is read as "HH" followed by "H".
            if (end < format.size() && format[end] == c && (c == 'y' || c == 'M' || c == 'd' || c == 'f'))
                throw std::invalid_argument("DateTime: unsupported field in \"" + std::string(format) + "\"");
            steps.push_back(Step{match, {}});
            i = end;
            continue;
        }
        literal(format.substr(i, 1));
        ++i;
    }
    return steps;
}

// Pads on the left but does not cut: 7 with two digits gives "07", and 12 with one digit stays
// "12".
void AppendNumber(std::string& out, int value, int digits) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < digits) out.append(digits - s.size(), '0');
    out += s;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Matches one of the three-letter names at the front of `text`, in any letter case.
int MatchName(std::string_view text, const char* const* names, int count) {
    // Just three characters are compared and the caller moves on by three, so "January" matches
    // "Jan" and leaves "uary" for the next step.
    if (text.size() < 3) return -1;
    for (int k = 0; k < count; ++k) {
        if (Lower(text[0]) == Lower(names[k][0]) && Lower(text[1]) == Lower(names[k][1]) &&
            Lower(text[2]) == Lower(names[k][2]))
            return k;
    }
    return -1;
}

} // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks(CheckedTicks(ticks)), kind(kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks(DateToTicks(year, month, day)), kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)), kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, kind) {
    // The delegated constructor has already checked the other parts. At most 999 ms are added to a
    // whole second, so the sum stays within that second and needs no second range check.
    if (millisecond < 0 || millisecond > 999) OutOfRange("millisecond out of range");
    ticks += millisecond * TimeSpan::TicksPerMillisecond;
}

// The range check here also covers the year for DaysInMonth and DateToTicks. 1900 is a common
// year, 2000 a leap year.
bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) OutOfRange("year outside 1..9999");
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) OutOfRange("month outside 1..12");
    const auto& days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    return days[month] - days[month - 1];
}

// DaysInMonth checks the year and month on the way, so they are valid before the table is indexed.
// For 2000-03-01, y is 1999 and n is 729635 + 499 - 19 + 4 + 60 + 1 - 1 = 730179 days.
int64_t DateTime::DateToTicks(int year, int month, int day) {
    if (day < 1 || day > DaysInMonth(year, month)) OutOfRange("day outside its month");
    const auto& days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    int64_t y = year - 1;
    int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

// Peels off 400, 100, 4 and 1-year blocks from the day number. For 2000-12-31 the day number is
// 730484: y400 is 4 with 146096 left, y100 would be 4 and is held at 3, y4 is 24, y1 is again held
// at 3, and 365 days remain. That gives 1600 + 300 + 96 + 3 + 1 = 2000, day 31 of month 12.
void DateTime::GetDate(int& year, int& month, int& day) const {
    int n = static_cast<int>(ticks / TimeSpan::TicksPerDay);
    int y400 = n / DaysPer400Years;
    n -= y400 * DaysPer400Years;
    int y100 = std::min(n / DaysPer100Years, 3); // the last day of a 400-year cycle
    n -= y100 * DaysPer100Years;
    int y4 = n / DaysPer4Years;
    n -= y4 * DaysPer4Years;
    int y1 = std::min(n / 365, 3); // the last day of a leap year
    n -= y1 * 365;
    year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    // The fourth year of a block is a leap year, except in the last block of a century (y4 is 24),
    // where it is one only if the century closes the 400-year cycle.
    const auto& days = (y1 == 3 && (y4 != 24 || y100 == 3)) ? DaysToMonth366 : DaysToMonth365;
    month = 1;
    while (n >= days[month])
        ++month;
    day = n - days[month - 1] + 1;
}

int DateTime::Year() const {
    int y, m, d;
    GetDate(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    GetDate(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    GetDate(y, m, d);
    return d;
}

// Counts from 1: 2024-03-01 gives 60 + 1 = 61.
int DateTime::DayOfYear() const {
    int y, m, d;
    GetDate(y, m, d);
    return (IsLeapYear(y) ? DaysToMonth366 : DaysToMonth365)[m - 1] + d;
}

DateTime DateTime::AddTicks(int64_t value) const {
    // Compares against the room left on either side instead of adding first, because ticks + value
    // could overflow.
    if (value > MaxTicks - ticks || value < -ticks) OutOfRange("result outside 0001-01-01 .. 9999-12-31");
    return DateTime(ticks + value, kind);
}

DateTime DateTime::AddMonths(int months) const {
    // The limit is wider than the whole calendar and keeps the sum below from overflowing.
    if (months < -120000 || months > 120000) OutOfRange("months out of range");
    int y, m, d;
    GetDate(y, m, d);
    int index = m - 1 + months;
    // Integer division truncates towards zero, so negative indexes are shifted to round down.
    // January minus one month has index -1, yearShift -12 / 12 = -1 and month -1 + 12 + 1 = 12 of
    // the year before.
    int yearShift = index >= 0 ? index / 12 : (index - 11) / 12;
    y += yearShift;
    m = index - yearShift * 12 + 1;
    if (y < 1 || y > 9999) OutOfRange("result outside 0001-01-01 .. 9999-12-31");
    // January 31 plus one month becomes February 28 or 29, so stepping back again does not restore
    // the 31st. The time of day is kept.
    d = std::min(d, DaysInMonth(y, m));
    return DateTime(DateToTicks(y, m, d) + ticks % TimeSpan::TicksPerDay, kind);
}

DateTime DateTime::AddYears(int years) const {
    // Checked before the multiplication; 10000 * 12 is exactly the limit of AddMonths.
    if (years < -10000 || years > 10000) OutOfRange("years out of range");
    return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    int64_t utc = ticks - Clock::LocalOffsetAtLocal(ticks).Ticks();
    return DateTime(std::clamp<int64_t>(utc, 0, MaxTicks), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    int64_t local = ticks + Clock::LocalOffsetAtUtc(ticks).Ticks();
    return DateTime(std::clamp<int64_t>(local, 0, MaxTicks), DateTimeKind::Local);
}

namespace {
// MaxTicks is below 2^62, so the top two bits are free for the kind. TicksCeiling is 2^62, one
// more than TicksMask.
constexpr uint64_t KindUtcBit = 0x4000000000000000ULL;
constexpr uint64_t KindLocalBit = 0x8000000000000000ULL;
constexpr int64_t TicksMask = 0x3FFFFFFFFFFFFFFFLL;
constexpr int64_t TicksCeiling = 0x4000000000000000LL;
} // namespace

int64_t DateTime::ToBinary() const {
    switch (kind) {
    case DateTimeKind::Utc:
        return static_cast<int64_t>(static_cast<uint64_t>(ticks) | KindUtcBit);
    case DateTimeKind::Local: {
        int64_t utc = ticks - Clock::LocalOffsetAtLocal(ticks).Ticks();
        // Early local times east of UTC fall below zero. Adding 2^62 keeps the top bits clear for
        // the kind: -1 becomes 0x3FFFFFFFFFFFFFFF, which FromBinary turns back into -1.
        if (utc < 0) utc += TicksCeiling;
        return static_cast<int64_t>(static_cast<uint64_t>(utc) | KindLocalBit);
    }
    default:
        return ticks;
    }
}

DateTime DateTime::FromBinary(int64_t data) {
    uint64_t bits = static_cast<uint64_t>(data);
    int64_t value = data & TicksMask;
    // The local bit is tested first, so a value with both bits set reads as local. The last day
    // below 2^62 lies far above MaxTicks, so unwrapping it cannot catch a valid instant.
    if (bits & KindLocalBit) {
        // A stored UTC instant just below zero wrapped round to the top of the tick range.
        if (value > TicksCeiling - TimeSpan::TicksPerDay) value -= TicksCeiling;
        int64_t local = value + Clock::LocalOffsetAtUtc(value).Ticks();
        if (local < 0 || local > MaxTicks) OutOfRange("binary date outside the range");
        return DateTime(local, DateTimeKind::Local);
    }
    // The constructor throws if the value is above MaxTicks.
    return DateTime(value, (bits & KindUtcBit) ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::string DateTime::ToString() const {
    return ToString("MM/dd/yyyy HH:mm:ss");
}

std::string DateTime::ToString(std::string_view format) const {
    int y, mo, d;
    GetDate(y, mo, d);
    std::string out;
    for (const Step& step : Compile(format)) {
        if (!step.token) {
            out += step.literal;
            continue;
        }
        int digits = step.token->minDigits;
        switch (step.token->field) {
        case Field::Year:
            AppendNumber(out, y, digits);
            break;
        case Field::ShortYear:
            AppendNumber(out, y % 100, digits);
            break;
        case Field::MonthName:
            out += MonthNames[mo - 1];
            break;
        case Field::Month:
            AppendNumber(out, mo, digits);
            break;
        case Field::DayName:
            out += DayNames[static_cast<int>(GetDayOfWeek())];
            break;
        case Field::Day:
            AppendNumber(out, d, digits);
            break;
        case Field::Hour:
            AppendNumber(out, Hour(), digits);
            break;
        case Field::Minute:
            AppendNumber(out, Minute(), digits);
            break;
        case Field::Second:
            AppendNumber(out, Second(), digits);
            break;
        case Field::Millisecond:
            AppendNumber(out, Millisecond(), digits);
            break;
        }
    }
    return out;
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& out, DateTimeKind kind) {
    // Set first, so that each failing return leaves the default date in `out`.
    out = DateTime();
    std::vector<Step> steps;
    try {
        steps = Compile(format);
    } catch (const std::invalid_argument&) {
        return false;
    }
    // -1 marks a date part the format did not supply; time parts default to zero. If a field
    // occurs twice, the later value wins.
    int year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0, millisecond = 0, dayName = -1;
    size_t at = 0;
    for (const Step& step : steps) {
        if (!step.token) {
            if (text.substr(at, step.literal.size()) != step.literal) return false;
            at += step.literal.size();
            continue;
        }
        const Token& t = *step.token;
        if (t.field == Field::MonthName || t.field == Field::DayName) {
            bool isMonth = t.field == Field::MonthName;
            int k = MatchName(text.substr(at), isMonth ? MonthNames : DayNames, isMonth ? 12 : 7);
            if (k < 0) return false;
            (isMonth ? month : dayName) = isMonth ? k + 1 : k;
            at += 3;
            continue;
        }
        int value = 0, count = 0;
        // Digits are taken greedily: with format "dM", "111" reads as day 11, month 1. At most
        // four digits are read, so value cannot overflow.
        while (count < t.maxDigits && at < text.size() && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at] - '0');
            ++at;
            ++count;
        }
        if (count < t.minDigits || count == 0) return false;
        switch (t.field) {
        case Field::Year:
            year = value;
            break;
        case Field::ShortYear:
            year = value <= 49 ? 2000 + value : 1900 + value;
            break;
        case Field::Month:
            month = value;
            break;
        case Field::Day:
            day = value;
            break;
        case Field::Hour:
            hour = value;
            break;
        case Field::Minute:
            minute = value;
            break;
        case Field::Second:
            second = value;
            break;
        case Field::Millisecond:
            millisecond = value;
            break;
        default:
            break;
        }
    }
    if (at != text.size()) return false;

    if (year == -1 || month == -1 || day == -1) {
        // Read once, so the filled-in parts come from the same moment even around midnight.
        DateTime now = Clock::Now();
        if (month == -1 && day == -1) {
            if (year == -1) {
                year = now.Year();
                month = now.Month();
                day = now.Day();
            } else {
                month = day = 1;
            }
        } else {
            if (year == -1) year = now.Year();
            if (month == -1) month = 1;
            if (day == -1) day = 1;
        }
    }
    // The constructor and DaysInMonth throw on bad values, so the ranges are tested beforehand,
    // year and month ahead of the day.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
    if (hour > 23 || minute > 59 || second > 59) return false;
    DateTime result(year, month, day, hour, minute, second, millisecond, kind);
    if (dayName >= 0 && dayName != static_cast<int>(result.GetDayOfWeek())) return false;
    out = result;
    return true;
}

} // namespace engine
