/*
 * Turns offline minutes into gold and experience, and reads the time text and item slots of the
 * server's reply without changing any state.
 */
#include "popups/offline/OfflineIncome.h"

#include "common/RewardInfo.h"
#include "engine/core/Culture.h"
#include "engine/core/Mathf.h"

#include <algorithm>

namespace {

int Income(std::int64_t minutes, int stage, float rate) {
    // At stage 20, 120 minutes give 120 * 30 = 3600, so 360 gold at 0.1 and 108 experience at
    // 0.03.
    return engine::Mathf::RoundToInt(static_cast<float>(minutes * (stage + 10)) * rate);
}

} // namespace

int OfflineIncome::Gold(std::int64_t minutes, int stage) {
    return Income(minutes, stage, 0.1f);
}

int OfflineIncome::Experience(std::int64_t minutes, int stage) {
    return Income(minutes, stage, 0.03f);
}

std::optional<std::int64_t> OfflineIncome::Minutes(std::string_view rewardTimer) {
    const std::size_t colon = rewardTimer.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    int hours = 0;
    int minutes = 0;
    if (!engine::TryParseInt(rewardTimer.substr(0, colon), hours) ||
        !engine::TryParseInt(rewardTimer.substr(colon + 1), minutes) || hours < 0 || minutes < 0)
        return std::nullopt;
    // The hours are widened before the multiplication, so a large hour count cannot overflow an
    // int.
    return static_cast<std::int64_t>(hours) * 60 + minutes;
}

int OfflineIncome::Arrived(std::span<const RewardInfo> items, int announced) {
    const auto firstEmpty =
        std::find_if(items.begin(), items.end(), [](const RewardInfo& item) { return item.rewardCount < 0; });
    // Counts 5, 2, -1 with 3 announced give 2; a negative announcement gives 0.
    return std::clamp(announced, 0, static_cast<int>(firstEmpty - items.begin()));
}
