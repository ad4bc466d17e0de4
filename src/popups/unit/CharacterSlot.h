#pragma once

#include "common/CommonStatusInfo.h"
#include "common/StageType.h"
#include "ui/SimpleUI.h"

#include <memory>

// One unit of the unit details' strip: the unit's face and marks (UnitFace) and a selection mark. A
// press shows its unit on the details, found by their object name "CharacterInfoPopup".
//
// Scene elements: as UnitFace, and images 3 the selection mark; btns 0 the slot's button.
class CharacterSlot : public SimpleUI {
public:
    static constexpr int SelectionMark = 3;

    std::shared_ptr<CommonStatusInfo> unit;

    const std::shared_ptr<CommonStatusInfo>& Unit() const { return unit; }

    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;

    // Shows the unit with the marks of the party of `stageType`, not selected.
    void SetPartySlot(StageType stageType, std::shared_ptr<CommonStatusInfo> shown);
    void SetSelected(bool selected);
};
