/*
 * Opens a titled panel on a press of its buttons and closes it on "DoneBtn". The shop, package and
 * party calls that carry an argument lead to the same opening and drop the argument.
 */
#include "ui/LobbyScreenStandIn.h"

#include "ui/ScreenElements.h"

void LobbyScreenStandIn::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (btnname == "DoneBtn") {
        SetClosePopUp(0);
    } else {
        SetOpenPopUp();
    }
}

void LobbyScreenStandIn::SetLanguage() {
    SimpleUI::SetLanguage();
    const GlobalData& words = GlobalData::Instance();
    const std::string title = words.GetWord(GlobalData::WORDNAME::WordUI, titleWord);
    ScreenElements::SetText(*this, 1, words.GetWord(GlobalData::WORDNAME::WordUI, "GoBack"));
    // Text 1 keeps the close label written above.
    for (int text = 0; text < static_cast<int>(textBoxes.size()); ++text)
        if (text != 1) ScreenElements::SetText(*this, text, title);
}

// The call inside is SimpleUI's opening without arguments, so the overload does not call itself.
void LobbyScreenStandIn::SetOpenPopUp(int) {
    SetOpenPopUp();
}

void LobbyScreenStandIn::SetOpenPopUp(StageType) {
    SetOpenPopUp();
}

void LobbyScreenStandIn::SlotChoice(int) {}

void LobbyScreenStandIn::SetNotice() {}
