/*
 * Opens and closes the account level-up popup around its effect object, and routes each way of
 * opening through the plain SetOpenPopUp, so the effect starts whether or not energy is granted.
 */
#include "ui/UserLevelUpPopup.h"

#include "common/GameStatic.h"
#include "common/UserData.h"
#include "ui/ScreenElements.h"

namespace {

using E = ScreenElements;

std::string Word(const char* key) {
    return GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, key);
}

} // namespace

void UserLevelUpPopup::StartUp() {
    SimpleUI::StartUp();
}

void UserLevelUpPopup::SetOpenPopUp() {
    SimpleUI::SetOpenPopUp();
    if (effectObject) effectObject->SetActive(true);
}

// Energy is added before the save is requested; 3 levels add 10 * 3 = 30. Without element 0 the
// icons start from a default Vector3. Each call grants again, so call it once per level-up.
void UserLevelUpPopup::SetOpenPopUp(int count) {
    SetOpenPopUp();
    UserData& data = UserData::Instance();
    const engine::GameObject* from = E::Object(*this, 0);
    data.AddEnergy(EnergyPerLevel * count, from ? from->transform()->position() : engine::Vector3());
    data.SaveUserData(NetWorkURLType::POST_UseEnergy);
}

void UserLevelUpPopup::SetClosePopUp(int state) {
    SimpleUI::SetClosePopUp(state);
    if (effectObject) effectObject->SetActive(false);
}

void UserLevelUpPopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    // The base handler has already run when the name is compared.
    if (btnname == "CloseBtn" || btnname == "UserLevelUpPopup") SetClosePopUp(0);
}

void UserLevelUpPopup::SetLanguage() {
    SimpleUI::SetLanguage();
    // Elsewhere the popup keeps the words its scene wrote.
    if (GameStatic::currentSceneName != "MainScene") return;
    E::SetText(*this, 0, Word("AccountLevelUp"));
    E::SetText(*this, 1, "<size=16>" + Word("MaxValue") + "</size><br>+1");
    E::SetText(*this, 2,
               Word("UnitMaxLevel") + " <br><size=26>+1</size><br>\n" + Word("DashGauge") + " <br><size=26>+12</size>");
}
