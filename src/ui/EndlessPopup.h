#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/EndlessHeroToggle.h"
#include "ui/SimpleUI.h"

class EndlessScorePopup;

// The endless mode screen: the heroes as toggles (one group), the chosen hero, the entries left
// today and the costs (5 energy; two free entries a day, then a gem price that grows by 5), the
// control scheme, and the battle entry with stage kind Endless. Its ranking panel sits beside it.
class EndlessPopup : public SimpleUI {
public:
    // The tier the endless hero is shown with and enters the battle at.
    static constexpr int EnterTier = 2;

    engine::Ref<EndlessScorePopup> endlessScorePopup;
    // Free entries left today; 0 or less means the next entry is paid.
    int enterCount = 0;
    // A battle entry runs; further battle presses are ignored.
    bool startStage = false;

    void StartUp() override;
    void SetLanguage() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    // Opens the screen: the entries and costs, every hero toggle off and no choice, then the ranking.
    void SetOpenPopUp() override;
    // An entry stopped with the screen lets the battle button work again.
    void OnDisable() override;

    // Rebuilds the hero toggles and clears the choice.
    void SetHeroUnits();
    // Chooses the unit (unit type, index, tier); a hero toggle calls it when it turns on.
    void SetEnterUnit(EndlessHeroToggle::UnitInfo unitInfo);
    // The control-scheme controls 0, 1 and 2 store the schemes 1, 2 and 0 under "TouchType".
    void SetInput(int index);
    engine::Routine StartStage();
};
