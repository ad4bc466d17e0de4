#pragma once

#include "engine/core/Culture.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// One argument of a composite format: a number, a boolean or a text, viewed for the length of the
// Format call that holds it.
class TextFormatArg {
public:
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) TextFormatArg(T value)
        : kind(Kind::Integer), integer(static_cast<int64_t>(value)) {}
    TextFormatArg(bool value) : kind(Kind::Boolean), integer(value ? 1 : 0) {}
    TextFormatArg(char value) : kind(Kind::Character), integer(static_cast<unsigned char>(value)) {}
    TextFormatArg(float value) : kind(Kind::Single), real(value) {}
    TextFormatArg(double value) : kind(Kind::Double), real(value) {}
    TextFormatArg(std::string_view value) : kind(Kind::Text), text(value) {}
    TextFormatArg(const std::string& value) : kind(Kind::Text), text(value) {}
    TextFormatArg(const char* value) : kind(Kind::Text), text(value ? value : "") {}

    // The argument as text; `format` is the part after ':' in "{0:D2}" (empty for "{0}"). Texts
    // and booleans ignore the format, as .NET strings do.
    std::string ToText(std::string_view format, const Culture& culture) const;

private:
    enum class Kind { Integer, Boolean, Character, Single, Double, Text };
    Kind kind;
    int64_t integer = 0;
    double real = 0;
    std::string_view text;
};

} // namespace engine
