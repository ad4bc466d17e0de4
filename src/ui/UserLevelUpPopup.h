#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/LevelUpNotice.h"
#include "ui/SimpleUI.h"

// The account level-up popup: it grants 10 energy per level gained, with the energy icons flying
// from the popup to the top bar, and shows the celebration effect while it is open. A press on the
// popup itself (its own object "UserLevelUpPopup") or its "CloseBtn" closes it.
//
// Scene elements: uiObjs 0 where the energy icons start; textBoxes 0 to 2 the words of the lobby.
class UserLevelUpPopup : public SimpleUI, public LevelUpNotice {
public:
    static constexpr int EnergyPerLevel = 10;

    // The celebration effect; none is allowed.
    engine::Ref<engine::GameObject> effectObject;

    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    void SetLanguage() override;
    void StartUp() override;
    void SetOpenPopUp() override;
    // Opens the popup for `count` levels gained and grants their energy.
    void SetOpenPopUp(int count) override;
    void SetClosePopUp(int state) override;
};
