/*
 * Compares the time since the last played ad with the configured interval.
 */
#include "Runtime/Ads/AdsInfo.h"

#include "Runtime/Ads/AdsTime.h"

#include <algorithm>

namespace KesUtil::Ads {

bool AdsInfo::IsPossiblePlay() const {
    // A clock set back gives a negative difference, which counts as no time passed.
    const std::int64_t passed = std::max<std::int64_t>(AdsTime::Now() - LastPlayedAdsTime, 0);
    return static_cast<float>(passed) >= static_cast<float>(TimeInterval->AsInt());
}

void AdsInfo::UpdateLastPlayedAdsTime() {
    LastPlayedAdsTime = AdsTime::Now();
}

// Strict, unlike IsPossiblePlay: with an interval of 30 and exactly 30 passed, this is false and
// the other true.
bool AdsInfo::MayPlay() const {
    return AdsTime::Now() - LastPlayedAdsTime > static_cast<std::int64_t>(TimeInterval->AsInt());
}

} // namespace KesUtil::Ads
