/*
 * Passes number parsing and float formatting to the engine, after turning the requested locale
 * into one of its culture objects.
 */
#include "Runtime/DB/NumberText.h"

#include "engine/core/Culture.h"
#include "engine/core/TextFormat.h"

#include <limits>

namespace KesDB {

namespace {

const engine::Culture& CultureOf(NumberText::Locale locale) {
    return locale == NumberText::Locale::Current ? engine::Culture::Current() : engine::Culture::Invariant();
}

} // namespace

bool NumberText::TryParseInt(std::string_view text, int& value, Locale locale) {
    return engine::TryParseInt(text, value, CultureOf(locale));
}

bool NumberText::TryParseFloat(std::string_view text, float& value, Locale locale) {
    return engine::TryParseFloat(text, value, CultureOf(locale));
}

bool NumberText::TryParseDouble(std::string_view text, double& value, Locale locale) {
    return engine::TryParseDouble(text, value, CultureOf(locale));
}

bool NumberText::TryParseBool(std::string_view text, bool& value) {
    return engine::TryParseBool(text, value);
}

int NumberText::TruncateToInt(double value) {
    // The bounds are open and lie one beyond the int range because the fraction is cut off:
    // 2147483647.9 still gives 2147483647 and -2147483648.9 gives -2147483648. The test is written
    // negated so that NaN, which fails both comparisons, also takes this exit; casting any of
    // these rejected values would be undefined behaviour.
    if (!(value > -2147483649.0 && value < 2147483648.0)) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The platform writes integers the same in every culture: "-" and digits, no grouping.
std::string NumberText::FormatInt(long long value, Locale) {
    return engine::ToString(value);
}

std::string NumberText::FormatFloat(float value, Locale locale) {
    return engine::ToString(value, CultureOf(locale));
}

} // namespace KesDB
