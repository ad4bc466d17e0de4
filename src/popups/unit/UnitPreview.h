#pragma once

#include "common/CommonStatusInfo.h"

// The one-unit battle preview of the unit details' battle page, as the details drive it. The
// battle's preview (MIniInGameInfo) provides it; the details show and hide its object.
class UnitPreview {
public:
    virtual ~UnitPreview() = default;

    // Turns the preview into the hero or normal unit: its rows, tier, level, worn equipment, stats
    // and look; idle and alive.
    virtual void PlayerActive(const CommonStatusInfo& unit) = 0;
};
