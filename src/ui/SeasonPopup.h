#pragma once

#include "common/CallBack.h"
#include "common/DungeonType.h"
#include "common/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/PartyScreen.h"
#include "ui/SimpleUI.h"

class RankPopup;

// The season (side 0) and weekly (side 1) dungeon screen: the reward track of 20 rows (a free and a
// pass reward each, unlocked by the dungeon score), three bonus heroes that multiply the run's score
// when they enter, the party of three of the stage kind and the battle entry: 5 energy, two free
// entries a day, then a gem price that grows by 5 with each paid entry.
class SeasonPopup : public SimpleUI {
public:
    static constexpr int TrackRows = 20;
    static constexpr int TrackSlots = 30;

    engine::Ref<PartyScreen> partyPopup;
    engine::Ref<RankPopup> rankPopup;
    // The party places of the current stage kind; an empty place is none.
    UserData::EnterSlotUnits slotUnits{};
    // The pass panel.
    engine::Ref<engine::GameObject> pass_BuyPopup;
    // Free entries left today; 0 or less means the next entry is paid.
    int enterCount = 0;
    DungeonType dungeonType = DungeonType::Season;
    // A battle entry runs; further battle presses are ignored.
    bool startStage = false;

    void StartUp() override;
    void SetLanguage() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    // An entry stopped with the screen lets the battle button work again.
    void OnDisable() override;

    using SimpleUI::SetOpenPopUp;
    // Asks for the bonus heroes of side 0 (season) or 1 (weekly); the screen opens once they are in,
    // then `callBack` (may be none) runs.
    void SetOpenPopUp(int sideIndex, CallBack::CallBackVoid callBack);
    // Fills the track of side 0 or 1.
    void SetSeasonReward(int seasonIndex);
    // Fills the party places and the bonus marks.
    void SetSeasonParty();
    // Copies the party into UserData::enterUnits; the bonus heroes among it count as used.
    void SetEnterUnits();
    engine::Routine StartStage();
    // Claims every reward of the track that the dungeon score allows, pushing the new counts once.
    void GetReward();

private:
    void OpenWithBonus(int sideIndex, const CallBack::CallBackVoid& callBack);
    // Marks bonus unit j used, and its toggle on, for each bonus hero among the party.
    void MarkBonusHeroes(bool showMarks);
};
