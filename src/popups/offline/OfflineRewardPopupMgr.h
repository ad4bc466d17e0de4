#pragma once

#include "ui/SimpleUI.h"

#include <string>

// The offline items just claimed, four to a row, each slot at 0.86 of its size; closing it flies
// the claimed gold and gems to the top bar.
//
// Scene elements: textBoxes 0 the title, 1 the close button's label; btns "DoneBtn" closes;
// scrollcontent and slotpre (a RewardSlot) the grid.
class OfflineRewardPopupMgr : public SimpleUI {
public:
    static constexpr int SlotsPerRow = 4;
    static constexpr float SlotScale = 0.86f;
    static constexpr float IconSeconds = 0.5f;

    // The gold and gems among the items shown, flown on close.
    int gold = 0;
    int vel = 0;

    void StartUp() override;
    void SetLanguage() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    // The base close, then the gold and gem icons fly from the world origin, once; the grid empties.
    void SetClosePopUp(int state) override;

    // Lists the first `state` collected items of GlobalData::offReward.
    void OnReset(int state);
    // Opens with the first `num` collected items; closing flies `gold` gold and `vel` gems.
    void OpenOffRewardPopUp(int gold, int vel, int num);
};
