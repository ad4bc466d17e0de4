#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The number conventions of a culture: its decimal mark and digit-group separator. Nothing in the
// engine reads the C locale. Current() is the invariant culture unless a test installs another;
// SetCurrent is meant for the main thread (tests, start-up).
class Culture {
public:
    std::string name;
    char decimalMark = '.';
    char groupSeparator = ',';

    static const Culture& Invariant();
    static const Culture& Current();
    static void SetCurrent(const Culture& culture);
    static Culture Make(std::string name, char decimalMark, char groupSeparator);
};

// Parsing of outside text. Each returns false and sets `out` to zero (false) when the text is not a
// number of that kind. Integers: white space around, one leading sign, ASCII digits, range-checked.
// Decimals: white space around, one leading sign, digits with group separators in the whole part,
// the culture's decimal mark, an exponent ("e" or "E", optional sign, digits), or "Infinity" / "NaN"
// in any letter case (with a sign). Rounding is correct; values beyond the type's range read as
// infinity and those below its smallest as zero. Booleans: "true" or "false" in any letter case,
// white space around.
bool TryParseInt(std::string_view text, int& out, const Culture& culture = Culture::Current());
bool TryParseLong(std::string_view text, int64_t& out, const Culture& culture = Culture::Current());
bool TryParseFloat(std::string_view text, float& out, const Culture& culture = Culture::Current());
bool TryParseDouble(std::string_view text, double& out, const Culture& culture = Culture::Current());
bool TryParseBool(std::string_view text, bool& out);

// White space as number parsing counts it: space, tab, line feed, vertical tab, form feed, return.
bool IsNumberWhiteSpace(char c);

} // namespace engine
