#pragma once

#include <string>
#include <string_view>

namespace KesUtil::StateMachine {

// One value of an enumeration with its name. An enumeration used as the states of a state machine
// offers its value names through a free function found by argument-dependent lookup:
//     std::span<const EnumName<State>> EnumNames(State);
template <class T> struct EnumName {
    T value;
    std::string_view name;
};

// The name of a value, or its number when the enumeration does not name it.
template <class T> std::string NameOf(T value) {
    for (const EnumName<T>& entry : EnumNames(T{})) {
        if (entry.value == value) return std::string(entry.name);
    }
    return std::to_string(static_cast<long long>(value));
}

// The value with exactly this name (case-sensitive); false when there is none.
template <class T> bool TryParseName(std::string_view name, T& value) {
    for (const EnumName<T>& entry : EnumNames(T{})) {
        if (entry.name == name) {
            value = entry.value;
            return true;
        }
    }
    return false;
}

} // namespace KesUtil::StateMachine
