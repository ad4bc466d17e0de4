/*
 * Converts amounts to short text and back by way of exponential notation. Formatting takes the
 * power of ten, picks a unit with a third of it and scales the mantissa by the remainder; parsing
 * splits off the unit and turns its position back into an exponent. Both directions look units up
 * in the same tables. Formatting answers failure with a warning and "0", parsing with an
 * exception.
 */
#include "common/bignumber.h"

#include "engine/core/Culture.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"

#include <cmath>
#include <stdexcept>

namespace {

// Each repeat count adds up to 26 names: AA to ZZ fill slots 4 to 29, and the next two lengths
// fill 30 to 81. The size check then ends the five-letter names at slot 102, UUUUU.
std::array<std::string, 103> MakeCurrencyUnits() {
    std::array<std::string, 103> units{"", "K", "M", "B"};
    std::size_t next = 4;
    for (std::size_t repeat = 2; repeat <= 5; ++repeat) {
        for (char letter = 'A'; letter <= 'Z' && next < units.size(); ++letter) {
            units[next++] = std::string(repeat, letter);
        }
    }
    return units;
}

std::span<const std::string> UnitTable(bignumber::CurrencyType type) {
    if (type == bignumber::CurrencyType::SI) return bignumber::SI;
    return bignumber::CurrencyUnits();
}

void WarnFailed(double number) {
    engine::Debug::LogWarning("Failed - ToCurrencyString(" + engine::ToString(number) + ")");
}

[[noreturn]] void FailCurrencyString() {
    throw std::invalid_argument("Failed currency string");
}

} // namespace

const std::array<std::string, 103>& bignumber::CurrencyUnits() {
    static const std::array<std::string, 103> units = MakeCurrencyUnits();
    return units;
}

std::string bignumber::ToCurrencyString(double number, CurrencyType currencyType) {
    // Amounts below 1 must leave here: their exponent would be negative, and the text below is
    // searched for a "+".
    if (number > -1.0 && number < 1.0) return Zero;
    if (std::isinf(number)) return "Infinity";
    const std::string sign = number < 0.0 ? "-" : "";
    const double value = std::fabs(number);

    // "1.234500E+004": the mantissa keeps 7 significant digits. NaN has no "+" part.
    const std::string exponential = engine::FormatNumber(value, "E6");
    const std::size_t plus = exponential.find('+');
    if (plus == std::string::npos) {
        WarnFailed(number);
        return Zero;
    }
    int exponent = 0;
    if (!engine::TryParseInt(std::string_view(exponential).substr(plus + 1), exponent)) {
        engine::Debug::LogWarning("Failed - ToCurrencyString(" + engine::ToString(number) +
                                  ") : partsSplit[1] = " + exponential.substr(plus + 1));
        return Zero;
    }

    const std::span<const std::string> units = UnitTable(currencyType);
    // 12340 becomes "1.234000E+004": 4 / 3 picks unit 1, and 1.234 times 10^(4 % 3) gives
    // "12.34K". The largest double has exponent 308, which gives index 102, the last currency
    // unit.
    const std::size_t unitIndex = static_cast<std::size_t>(exponent / 3);
    if (unitIndex >= units.size()) {
        WarnFailed(number);
        return Zero;
    }
    std::string digits;
    // Below a thousand the fraction is cut off, not rounded: 12.9 gives "12".
    if (exponent < 3) {
        digits = std::to_string(static_cast<long long>(value));
    } else {
        double mantissa = 0.0;
        engine::TryParseDouble(std::string_view(exponential).substr(0, exponential.find('E')), mantissa);
        digits = engine::FormatNumber(mantissa * std::pow(10.0, exponent % 3), "F2");
        // Only a fraction of two zeros goes: "12.00" becomes "12", while "12.50" keeps its zero.
        if (const std::size_t at = digits.find(".00"); at != std::string::npos) digits.erase(at, 3);
    }
    return sign + digits + units[unitIndex];
}

double bignumber::ToCurrencyDouble(std::string_view currencyString, CurrencyType stringType) {
    double whole = 0.0;
    if (engine::TryParseDouble(currencyString, whole)) return whole;

    // The unit is whatever follows the last digit: "12.34K" splits into "12.34" and "K". The match
    // is exact, so case and spaces count.
    const std::size_t lastDigit = currencyString.find_last_of("0123456789");
    if (lastDigit == std::string_view::npos) FailCurrencyString();
    const std::string_view numberPart = currencyString.substr(0, lastDigit + 1);
    const std::string_view unit = currencyString.substr(lastDigit + 1);

    const std::span<const std::string> units = UnitTable(stringType);
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i] != unit) continue;
        double amount = 0.0;
        // The scale goes into the text, "12.34" with K becoming "12.34E+3", so the parser does the
        // scaling.
        if (!engine::TryParseDouble(std::string(numberPart) + "E+" + std::to_string(3 * i), amount)) {
            FailCurrencyString();
        }
        return amount;
    }
    FailCurrencyString();
}
