#pragma once

#include "common/CommonStatusInfo.h"

#include <memory>

// The unit details as the hero screen opens and closes them ("HeroInfoBtn", "HeroCloseBtn"). The
// details screen provides it; until then the hero screen's buttons reach nothing.
class CharacterInfoScreen {
public:
    virtual ~CharacterInfoScreen() = default;

    // Opens the details on a unit; `showAllType` is the party-choice mode.
    virtual void Open(std::shared_ptr<CommonStatusInfo> unit, bool showAllType) = 0;
    virtual void SetClosePopUp(int state) = 0;
    // The details are shown: the hero screen opens no unlock panel meanwhile.
    virtual bool popupActive() const = 0;
};
