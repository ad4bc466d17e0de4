#pragma once

#include "Runtime/DB/EnumInfo.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>

namespace KesUtil::Ads {

// A placement key: any number, text or enumeration value the app names its ad spots by. Two keys
// are equal when they hold the same type and value (so the number 1 and the text "1" differ); the
// text form ("1" for both) is what the house ads match on.
class AdsPlacement {
public:
    AdsPlacement(const char* text) : AdsPlacement(std::string(text ? text : "")) {}
    AdsPlacement(std::string text) : type(typeid(std::string)), text(std::move(text)) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) AdsPlacement(T value)
        : type(typeid(T)), number(static_cast<std::int64_t>(value)), text(std::to_string(value)) {}
    // An enumeration value: its member name (KesDB::Variable::EnumNames) as text form, else its number.
    template <class T>
    requires std::is_enum_v<T> AdsPlacement(T value) : type(typeid(T)), number(static_cast<std::int64_t>(value)) {
        if constexpr (requires { KesDB::Variable::EnumNames<T>::Info(); }) {
            text = KesDB::Variable::EnumNames<T>::Info().Format(static_cast<int>(value));
        } else {
            text = std::to_string(number);
        }
    }

    const std::string& ToString() const { return text; }

    bool operator==(const AdsPlacement& other) const {
        return type == other.type && number == other.number && text == other.text;
    }

    struct Hash {
        std::size_t operator()(const AdsPlacement& placement) const {
            return std::hash<std::string>()(placement.text) ^ (placement.type.hash_code() << 1);
        }
    };

private:
    std::type_index type;
    std::int64_t number = 0;
    std::string text;
};

} // namespace KesUtil::Ads
