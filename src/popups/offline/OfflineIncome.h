#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

class RewardInfo;

// What offline time is worth, and how the server's offline reply reads.
class OfflineIncome {
public:
    OfflineIncome() = delete;

    // The most offline time counted: 16 hours.
    static constexpr std::int64_t MaxMinutes = 16 * 60;
    // The quick reward is worth this much offline time.
    static constexpr std::int64_t QuickMinutes = 180;

    // The gold and experience of `minutes` offline at the furthest campaign stage `stage`: the
    // minutes times (stage + 10) times 0.1 and 0.03, computed in single precision from the integer
    // product and rounded half to even.
    static int Gold(std::int64_t minutes, int stage);
    static int Experience(std::int64_t minutes, int stage);

    // The minutes of a "rewardTimer" text, hours and minutes around ":" ("2:05" is 125); none unless
    // both are whole numbers of at least 0.
    static std::optional<std::int64_t> Minutes(std::string_view rewardTimer);

    // How many of the items a reply sent are there to list and grant: the leading slots that hold an
    // item (a slot past the reply's list is empty, count -1), at most `announced`.
    static int Arrived(std::span<const RewardInfo> items, int announced);
};
