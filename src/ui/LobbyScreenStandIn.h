#pragma once

#include "common/GlobalData.h"
#include "ui/PackageScreen.h"
#include "ui/PartyScreen.h"
#include "ui/ShopScreen.h"
#include "ui/SimpleUI.h"

#include <string>

// A lobby screen whose own issue has not built it yet, standing in its place under the object name
// the other screens find it by: a panel with the screen's title that its tab or entry buttons open
// and its "DoneBtn" closes, so the lobby can be clicked through. It answers the lobby's calls of
// the shop, package and party screens by opening. The screen's builder replaces it.
//
// Scene elements: textBoxes 0 the title, 1 the close button's label, 2 on the entry buttons' labels
// (the title too); btns the lobby buttons that open the screen and its own
// "DoneBtn".
class LobbyScreenStandIn : public SimpleUI, public ShopScreen, public PackageScreen, public PartyScreen {
public:
    // The title's key in the word table WordUI.
    std::string titleWord;

    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    void SetLanguage() override;

    using SimpleUI::SetOpenPopUp;
    void SetOpenPopUp(int index) override;
    void SetOpenPopUp(StageType stageType) override;
    void SlotChoice(int index) override;
    void SetNotice() override;
};
