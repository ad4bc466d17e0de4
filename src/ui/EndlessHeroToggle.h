#pragma once

#include "common/UnitType.h"

#include <tuple>

class EndlessPopup;

// One hero toggle of the endless screen's list. The slot carries it beside its popup base, whose
// toggles[0] is the toggle and uiObjs[1] a mark the endless screen hides.
class EndlessHeroToggle {
public:
    using UnitInfo = std::tuple<UnitType, int, int>;

    virtual ~EndlessHeroToggle() = default;

    // Shows the unit (unit type, index, tier); only an owned one can be toggled. Turning the toggle
    // on chooses the unit on the endless screen (EndlessPopup::SetEnterUnit).
    virtual void SetUnitSlot(EndlessPopup* endlessPopup, bool isOwn, UnitInfo unitinfo) = 0;
};
