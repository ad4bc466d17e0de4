#pragma once

#include "battle/squad/IPlayerManager.h"
#include "engine/core/Ref.h"
#include "ui/SimpleUI.h"

#include <string>
#include <vector>

class Player;

// The revival choice of the potion pickup: up to three different fallen units drawn at random, as
// cards (name in textBoxes[3j], DPS in textBoxes[3j + 1], picture in images[j]); the choice buttons
// call ReviveUnit(j). While open it holds one pause of the game clock. With no fallen unit it does
// not open, since there would be nothing to choose and no way on.
class ResurrectionPopup : public SimpleUI {
public:
    static constexpr int CardCount = 3;

    // The three offered units, or empty.
    std::vector<engine::Ref<Player>> reviveUnits;
    // The squad manager, found in the loaded scenes when not wired.
    engine::Ref<IPlayerManager> playerManager;

    void SetLanguage() override;
    void SetOpenPopUp() override;
    void SetClosePopUp(int state) override;
    void ReviveUnit(int index);
    // Draws the offered units: up to three different fallen units, the remaining cards repeating
    // one of them.
    void ChoiceRiviveUnits();
    void SetRiviveUnits();

private:
    bool pauseHeld = false;

    IPlayerManager* Squad();
};
