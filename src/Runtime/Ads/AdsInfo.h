#pragma once

#include "Runtime/Ads/AdsPlacement.h"
#include "Runtime/DB/IVariable.h"

#include <any>
#include <cstdint>
#include <memory>

namespace KesUtil::Ads {

// The play interval of one configured placement and when it last played.
class AdsInfo {
public:
    AdsInfo(Ads::AdsPlacement placement, std::shared_ptr<KesDB::Variable::IVariable> timeInterval)
        : AdsPlacement(std::move(placement)), TimeInterval(std::move(timeInterval)) {}

    Ads::AdsPlacement AdsPlacement;
    // The least number of seconds between two plays, read as int at every use: a caller's own
    // variable keeps applying as it changes.
    std::shared_ptr<KesDB::Variable::IVariable> TimeInterval;
    // Seconds on the ad clock; 0 lets a new placement play at once.
    std::int64_t LastPlayedAdsTime = 0;
    std::any Data;

    // Whether the interval has passed, counting an equal time as passed. The mediator's own test is
    // the strict one (MayPlay).
    bool IsPossiblePlay() const;
    void UpdateLastPlayedAdsTime();

    // The mediator's test: strictly more than the interval since the last play.
    bool MayPlay() const;
};

} // namespace KesUtil::Ads
