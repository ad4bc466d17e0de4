#pragma once

#include "common/EquipmentType.h"

// The weapon and armour chooser as the hero screen opens it from its weapon and armour buttons.
// The chooser's own screen provides it; until then the hero screen's buttons reach nothing.
class HeroWearScreen {
public:
    virtual ~HeroWearScreen() = default;

    // Opens the chooser on one slot of one hero: the owned pieces of equipment index `ableIndex`
    // that fit the slot of `equipmentType`, for the hero of index `choiceHeroIndex`.
    virtual void SetOwnItems(EquipmentType equipmentType, int ableIndex, int choiceHeroIndex) = 0;
};
