/*
 * Swaps the picture's sprite for the icon that UnitFace picks.
 */
#include "popups/unit/UnitPreviewStandIn.h"

#include "popups/unit/UnitFace.h"

void UnitPreviewStandIn::PlayerActive(const CommonStatusInfo& unit) {
    if (icon) icon->sprite = UnitFace::Icon(unit);
}
