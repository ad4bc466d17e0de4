#pragma once

#include "Runtime/DB/EnumInfo.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace KesUtil::Analytics {

// One event parameter as its sender gave it. The kind is the value's own type, which decides the
// parameter the service gets; the types no service takes natively (other integer widths,
// enumerations, objects) keep their default text form as kind Other.
class EventValue {
public:
    enum class Kind { None, Int32, Int64, Float, Double, Text, Bool, Other };

    EventValue() = default;
    EventValue(std::nullptr_t) {}
    EventValue(bool value) : kind(Kind::Bool), integer(value ? 1 : 0) {}
    EventValue(char value) : kind(Kind::Other), text(1, value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) EventValue(T value) {
        if constexpr (std::same_as<T, std::int32_t>) {
            kind = Kind::Int32;
            integer = value;
        } else if constexpr (std::signed_integral<T> && sizeof(T) == sizeof(std::int64_t)) {
            kind = Kind::Int64;
            integer = value;
        } else {
            kind = Kind::Other;
            text = std::to_string(value);
        }
    }
    EventValue(float value) : kind(Kind::Float), real(value) {}
    EventValue(double value) : kind(Kind::Double), real(value) {}
    EventValue(std::string value) : kind(Kind::Text), text(std::move(value)) {}
    EventValue(std::string_view value) : kind(Kind::Text), text(value) {}
    EventValue(const char* value) : kind(value ? Kind::Text : Kind::None), text(value ? value : "") {}
    // An enumeration value: its member name (KesDB::Variable::EnumNames), else its number.
    template <class T>
    requires std::is_enum_v<T> EventValue(T value) : kind(Kind::Other) {
        if constexpr (requires { KesDB::Variable::EnumNames<T>::Info(); }) {
            text = KesDB::Variable::EnumNames<T>::Info().Format(static_cast<int>(value));
        } else {
            text = std::to_string(static_cast<std::underlying_type_t<T>>(value));
        }
    }

    // A value of any other type, held as its default text form.
    static EventValue Other(std::string textForm);

    Kind kind = Kind::None;

    bool IsNone() const { return kind == Kind::None; }
    std::int64_t AsInteger() const { return integer; }
    double AsReal() const { return real; }
    bool AsBool() const { return integer != 0; }
    // The text of a Text or Other value.
    const std::string& AsText() const { return text; }

    // The default text form: digits, the number's general format, the text, "True" or "False", and
    // the empty text for none.
    std::string ToString() const;

    bool operator==(const EventValue& other) const;

private:
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
};

} // namespace KesUtil::Analytics
