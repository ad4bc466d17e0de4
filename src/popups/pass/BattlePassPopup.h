#pragma once

#include "ui/SimpleUI.h"

#include <string>

// The plain pass list: a vertical list of 50 tier rows in one column that it never fills, opened by
// "BattlePassBtn" and closed by "BackBtn"; closing also hides its buy panel.
//
// Scene elements: btns "BattlePassBtn", "BackBtn"; pass_BuyPopup the buy panel; scrollcontent the
// list, slotpre the row.
class BattlePassPopup : public SimpleUI {
public:
    static constexpr int Rows = 50;

    engine::Ref<engine::GameObject> pass_BuyPopup;

    void StartUp() override;
    void SetClosePopUp(int state) override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
};
