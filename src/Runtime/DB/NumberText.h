#pragma once

#include <string>
#include <string_view>

namespace KesDB {

// Number text of the data store. Each conversion names its locale: the device's current one or the
// invariant one ("." decimal mark, "-" sign, no grouping).
class NumberText {
public:
    enum class Locale { Current, Invariant };

    // White space around and one leading sign; nothing else.
    static bool TryParseInt(std::string_view text, int& value, Locale locale);
    // White space around, a leading sign, group separators, a decimal mark, an exponent, and the
    // words for infinity and not-a-number.
    static bool TryParseFloat(std::string_view text, float& value, Locale locale);
    static bool TryParseDouble(std::string_view text, double& value, Locale locale);
    // "true" or "false" in any letter case, white space around.
    static bool TryParseBool(std::string_view text, bool& value);

    // Truncation toward zero; NaN and values outside the 32-bit range give the smallest integer, as
    // the processor's own conversion does.
    static int TruncateToInt(double value);

    static std::string FormatInt(long long value, Locale locale);
    // The general format "G": at most seven significant digits, exponent form such as 1E+20.
    static std::string FormatFloat(float value, Locale locale);
};

} // namespace KesDB
