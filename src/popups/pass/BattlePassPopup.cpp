/*
 * Builds a one-column list of fixed length at start-up, then opens or closes the screen by button
 * name.
 */
#include "popups/pass/BattlePassPopup.h"

void BattlePassPopup::StartUp() {
    SimpleUI::StartUp();
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), Rows, 1, 0.0f, 0.0f, 0.0f);
}

void BattlePassPopup::SetClosePopUp(int state) {
    SimpleUI::SetClosePopUp(state);
    // Without this the panel could still be active when the screen is next opened.
    if (pass_BuyPopup && pass_BuyPopup->activeSelf()) pass_BuyPopup->SetActive(false);
}

void BattlePassPopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (btnname == "BattlePassBtn") {
        SetOpenPopUp();
    } else if (btnname == "BackBtn") {
        SetClosePopUp(0);
    }
}
