#pragma once

#include "common/Notifys.h"
#include "popups/pass/PassTracks.h"
#include "ui/SimpleUI.h"

#include <span>
#include <string>

class BattlePassSlot;

// What the chapter, level and event pass screens have in common: the buy panel with its chosen
// track, the copies of the pass level and the three claimed counts, the shown tab, the tier rows
// with their requirement as label, and the claim-all button and badges that follow whether a
// reached tier waits to be claimed.
//
// Scene elements shared by the screens: textBoxes 0 the title, 1 the progress line, 4 to 6 the
// words "GoBack", "PassEnd" and "Close", 9 to 11 the track headers, 12 and 13 the labels of the two
// track buy buttons, 14 the buy panel's track, 15 its buy button's label, 16 on the tab labels; btns
// 0 "GetPass1Btn", 1 "GetPass2Btn", 5 the claim-all button "GetAllPassRewardBtn", the others by
// name: "BackBtn", "PassBuyBtn", "CloseBtn"; toggles the tabs "Tab0", "Tab1", ...; noticeObject 0
// and 1 the pass's badges; pass_BuyPopup the buy panel; scrollcontent the list, slotpre the row
// (BattlePassSlot).
class PassPopup : public SimpleUI {
public:
    enum Texts {
        TitleText = 0,
        ProgressText = 1,
        BackText = 4,
        PassEndText = 5,
        CloseText = 6,
        FirstTrackHeader = 9,
        FirstGetPassText = 12,
        BuyTrackText = 14,
        BuyText = 15,
        FirstTabText = 16,
        TextCount = 21,
    };
    enum Buttons { GetPass1Button = 0, GetPass2Button = 1, GetAllButton = 5 };
    // The gap between two rows of the list.
    static constexpr float RowGap = 10.0f;

    engine::Ref<engine::GameObject> pass_BuyPopup;
    // The paid track the buy panel offers: 0 paid track 1, the screen's offset of paid track 2; -1
    // while none.
    int passBuyIndex = -1;
    // The pass level at the last redraw.
    int currentuserPassLevel = 0;
    // The claimed counts of the free and the two paid tracks at the last redraw.
    int freeRewardCount = 0;
    int pass1RewardCount = 0;
    int pass2RewardCount = 0;
    // The shown tab.
    int currentIndex = 0;

    // The row at a position of the list; none past its end.
    BattlePassSlot* Row(int position) const;

    // "Tab0", "Tab1", ... switched on show their tab; switching off does nothing.
    void ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) override;
    // "GetPass1Btn" and "GetPass2Btn" offer a paid track, "PassBuyBtn" buys it, redraws and hides
    // the panel, "CloseBtn" hides it, "BackBtn" closes the screen and "GetAllPassRewardBtn" claims
    // and hides itself.
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;

    // A fixed text: `before` + the word + `after`.
    struct FixedWord {
        int text;
        const char* word;
        const char* before = "";
        const char* after = "";
    };

protected:
    // The screen's tabs.
    virtual int TabCount() const = 0;
    // passBuyIndex of paid track 2.
    virtual int Paid2Offset() const = 0;
    // Buys the paid track passBuyIndex offers.
    virtual void BuyChosenTrack() = 0;
    // Redraws the shown tab (currentIndex).
    virtual void Redraw() = 0;
    // Claims from the shown tab.
    virtual void ClaimShown() = 0;

    static std::string Word(const char* key);
    // The screen's own fixed words, then those every pass screen shows: the track headers, the buy
    // buttons' labels and the buy panel's track.
    void SetWords(std::span<const FixedWord> own);

    // A fresh one-column list of `rows` rows, each moved last among the content's children.
    void MakeRows(int rows);
    // Copies the level and the claimed counts, then fills the rows with the tiers from `firstTier`
    // on, each labelled with its requirement; a row past the end of the table is hidden.
    void DrawRows(const PassTracks& pass, int firstTier);
    // Right after a claim: every row whose tier is reached shows its claims.
    void MarkClaimed(const PassTracks& pass, int firstTier) const;
    // The claim-all button, the two badges and the lobby's badge flag.
    void ShowClaimable(bool claimable, Notifys badge);
    // The list at the row of the last tier reached, for a list whose first row is `firstTier`.
    void ScrollToLevel(int firstTier);

    // Offers a paid track: `index` as passBuyIndex, paid track 1 for 0, paid track 2 otherwise.
    void OpenBuyPanel(int index);
    void CloseBuyPanel();
    // The buy panel names the track on offer.
    void ShowBuyTrack();
};
