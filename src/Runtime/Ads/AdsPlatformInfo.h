#pragma once

#include "Runtime/Ads/AdsPlacement.h"

#include <any>
#include <string>

namespace KesUtil::Ads {

// A platform wrapper's record of one of its own ad unit ids and the placement it serves.
struct AdsPlatformInfo {
    AdsPlatformInfo(std::string platformAdId, Ads::AdsPlacement placement)
        : PlatformId(std::move(platformAdId)), AdsPlacement(std::move(placement)) {}

    std::string PlatformId;
    Ads::AdsPlacement AdsPlacement;
    std::any Data;
};

} // namespace KesUtil::Ads
