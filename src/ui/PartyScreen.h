#pragma once

#include "common/StageType.h"

// The party screen as the season screen opens it.
class PartyScreen {
public:
    virtual ~PartyScreen() = default;

    // Opens the screen on the party of that stage kind.
    virtual void SetOpenPopUp(StageType stageType) = 0;
    // Preselects party place 0, 1 or 2 on the open screen.
    virtual void SlotChoice(int index) = 0;
};
