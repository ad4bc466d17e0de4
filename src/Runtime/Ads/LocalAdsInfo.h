#pragma once

#include "Runtime/Ads/AdsPlacement.h"

#include <functional>
#include <string>

namespace KesUtil::Ads {

// One registered house ad: the template it shows, the placement it serves (matched by text form),
// its weight in the random choice and the caller's readiness condition (none counts as ready).
struct LocalAdsInfo {
    std::string Id;
    Ads::AdsPlacement AdsPlacement;
    std::string TemplatePath;
    int ViewWeight = 0;
    std::function<bool()> isReady;

    bool IsReady() const { return !isReady || isReady(); }
    bool Serves(const Ads::AdsPlacement& placement) const { return AdsPlacement.ToString() == placement.ToString(); }
};

} // namespace KesUtil::Ads
