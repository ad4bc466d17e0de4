#pragma once

#include "common/CommonStatusInfo.h"
#include "common/StageType.h"
#include "ui/SimpleUI.h"

#include <memory>

// One owned hero or normal unit of the party screen's list: the unit's face and marks (UnitFace)
// and its member power, by which the list is ordered. A press hands the unit to the party screen,
// found by its object name "PartyPopup".
//
// Scene elements: as UnitFace; btns 0 the slot's button.
class PartySlot : public SimpleUI {
public:
    // The hero's record or the normal unit's, shared with the player state.
    std::shared_ptr<CommonStatusInfo> unit;
    float power = 0.0f;

    const std::shared_ptr<CommonStatusInfo>& Unit() const { return unit; }

    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;

    void SetPartySlot(StageType stageType, std::shared_ptr<CommonStatusInfo> shown);
    // The mark of the party of `stageType` anew.
    void UpdateSelected(StageType stageType);

    // A member's power in single precision, in this order of operations. Hero: 100 x (1 + 0.03 x
    // level) x 1.5^tier, then x the weapon factor and x the armour factor, each 1 + (0.01 + 0.02 x
    // piece tier) x piece level of the piece of the hero's kind it wears (1 without one). Normal
    // unit: 1.7^tier x ((1 + 0.05 x level) x 30).
    static float MemberPower(const CommonStatusInfo& member);
};
