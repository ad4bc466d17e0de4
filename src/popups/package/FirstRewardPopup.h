#pragma once

#include "ui/SimpleUI.h"

#include <string>

// The first-purchase screen: its way to the shop only shows that the function is not available.
// Nothing in the game's code opens it.
//
// Scene elements: btns "CloseBtn" and "GoToShopBtn"; textBoxes 0 the title, 1 and 2 the buttons'
// labels.
class FirstRewardPopup : public SimpleUI {
public:
    void SetLanguage() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
};
