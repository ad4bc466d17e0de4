#pragma once

#include "engine/core/Vector2.h"
#include "popups/pass/PassTracks.h"
#include "ui/SimpleUI.h"

#include <string>

class BattlePassSlot;

// The battle pass: the season pass of the lobby, one row per tier of the battle-pass table with a
// free and two paid rewards. Daily quests and the rows' unlock add to its score; the claim-all
// button takes every reached tier at once, and the buy panel unlocks a paid track (there is no
// payment). The scene object is named "BattlePassPopupMgr": the rows' unlock finds it by that name.
//
// Scene elements: textBoxes 2 the level, 6 the level in two digits, 9 the progress line, 10 the
// remaining time, 3/5/7/8/11/12 fixed words, 13 to 15 the track headers, 16 the buy panel's title,
// 17 its buy button's label, 18 and 19 the labels of the two track buy buttons; images 0 and 1 the
// score gauges; uiObjs 0 the footer, moved below the last row; btns 6 the claim-all button
// "GetAllPassRewardBtn", the others by name: "BackBtn", "GetPass1Btn", "GetPass2Btn", "PassBuyBtn",
// "CloseBtn" and the lobby's "BattlePassBtn" and "BattlePassBtn2"; noticeObject 0 and 1 the pass's
// badges;
// pass_BuyPopup the buy panel; scrollcontent the list, slotpre the row (BattlePassSlot).
class BattlePassPopupMgr : public SimpleUI {
public:
    enum Texts {
        LevelText = 2,
        PassEndText = 3,
        CloseText = 5,
        LevelDigitsText = 6,
        BackText = 7,
        TitleText = 8,
        ProgressText = 9,
        RemainingTimeText = 10,
        SeasonRewardText = 11,
        GetAllText = 12,
        FirstTrackHeader = 13,
        BuyTitleText = 16,
        BuyText = 17,
        FirstGetPassText = 18,
        TextCount = 20,
    };
    enum Images { MainGauge = 0, ProgressGauge = 1 };
    enum Buttons { GetAllButton = 6 };
    enum Objects { Footer = 0 };
    // Row 30 of the table (index 29) is the gauges' full mark.
    static constexpr int GaugeTier = 29;
    static constexpr engine::Vector2 FooterPosition{309.16f, -4836.3f};
    // Room below the last row for the footer.
    static constexpr float FooterRoom = 500.0f;

    engine::Ref<engine::GameObject> pass_BuyPopup;
    // The paid track the buy panel offers: 0 or 1; -1 while none.
    int passBuyIndex = -1;
    // The pass level at the last redraw.
    int currentReachReawrdCount = 0;
    // The claimed counts of the free and the two paid tracks at the last redraw.
    int freeRewardCount = 0;
    int pass1RewardCount = 0;
    int pass2RewardCount = 0;

    BattlePassPopupMgr();

    PassTracks& Pass() { return pass; }

    // Lays out one row per tier with the footer after them, then draws the pass.
    void StartUp() override;
    void SetLanguage() override;
    // Opens at the level: the list scrolled to the last tier reached.
    void SetOpenPopUp() override;
    void SetClosePopUp(int state) override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;

    // Redraws the level, the gauge, every row and the claim-all button from the player state.
    void SetBattlePass();
    // The badges, the lobby's battle-pass flag and the claim-all button follow whether a reached
    // tier waits to be claimed.
    void CheckNotify();
    // Claims every reached tier on the free track and the owned paid tracks.
    void GetReward();
    void SetProgressInfo();
    // Fills the main gauge with the score; nothing in the game calls it.
    void SetMainPassGauge();

private:
    BattlePassSlot* Row(int tier) const;
    // The score's share of the gauges' full mark.
    float GaugeFill() const;
    void FillProgressGauge();
    // The buy panel's title names the track on offer.
    void ShowBuyTitle();
    void OpenBuyPanel(int index);

    PassTracks pass;
};
