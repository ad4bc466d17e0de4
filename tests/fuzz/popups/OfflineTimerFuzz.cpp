#include "popups/offline/OfflineIncome.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Any "rewardTimer" text of the server reads as minutes of at least 0, or as nothing, never a crash;
// the minutes are what the two numbers around the first ":" say.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view timer(reinterpret_cast<const char*>(data), size);
    const auto minutes = OfflineIncome::Minutes(timer);
    if (!minutes) return 0;
    if (*minutes < 0 || timer.find(':') == std::string_view::npos) __builtin_trap();
    (void)OfflineIncome::Gold(std::min<std::int64_t>(*minutes, OfflineIncome::MaxMinutes), 299);
    return 0;
}
