#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Which kind of countdown a timer is; its name is part of the timer's save key.
enum class TimeType : std::int32_t {
    Energy = 0,
    Offline = 1,
};

inline constexpr std::array<std::string_view, 2> TimeTypeNames = {"Energy", "Offline"};

inline constexpr std::string_view TimeTypeName(TimeType type) {
    return TimeTypeNames[static_cast<std::size_t>(type)];
}
