#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

// Short text for very large amounts ("12.34K", "1.50AA") and back.
class bignumber {
public:
    bignumber() = delete;

    enum class CurrencyType {
        Default = 0, // CurrencyUnits
        SI = 1,      // SI
    };

    static constexpr const char* Zero = "0";
    // Entry i stands for a factor of 10^(3i): "", "K", "M", "B", then "AA".."ZZ", "AAA".."ZZZ",
    // "AAAA".."ZZZZ" and "AAAAA".."UUUUU".
    static const std::array<std::string, 103>& CurrencyUnits();
    // The SI table is empty: every amount of at least 1 fails to format with it.
    static inline const std::array<std::string, 0> SI{};

    // The short text of an amount: "0" strictly between -1 and 1, "Infinity" for an infinite amount;
    // a warning and "0" when the amount has no unit in the chosen table.
    static std::string ToCurrencyString(double number, CurrencyType currencyType);
    // The amount of a short text; throws std::invalid_argument "Failed currency string" when the text
    // has no digit, its unit is not in the chosen table, or its number part does not parse.
    static double ToCurrencyDouble(std::string_view currencyString, CurrencyType stringType);
};
