#pragma once

#include "popups/pass/PassPopup.h"
#include "popups/pass/TabbedPassKind.h"

#include <cstddef>
#include <string>

// A pass kept on the server whose tiers are shown ten at a time on tabs: the chapter pass and the
// level pass, each giving its TabbedPassKind. Tab t shows tiers 10t to 10t + 9 and has its own pair
// of paid tracks, bought one by one; each track has one claimed count over the whole table, so a
// paid track owned on the shown tab claims its reached tiers on every tab. Tabs appear as the score
// grows, one per 30 points up to the pass's number of tabs.
//
// Starting fetches the pass info and redraws when it is answered; opening asks the server again
// (the kind's opening requests, one after the other) and shows the screen on tab 0 only once the
// last reply is in: a request that fails for good leaves it shut.
//
// Scene elements (beyond PassPopup's): textBoxes 2 the pass's name on the buy panel, 3 the score
// with its word, 7 "GetAll"; toggles 0 and on the tabs "Tab0" and on.
class TabbedPassPopup : public PassPopup {
public:
    enum Texts { BuyTitleText = 2, ScoreText = 3, GetAllText = 7 };
    static constexpr int RowsPerTab = 10;
    // The score that shows one more tab.
    static constexpr int ScorePerTab = 30;

    explicit TabbedPassPopup(const TabbedPassKind& kind) : kind(&kind) {}

    const TabbedPassKind& Kind() const { return *kind; }
    // The pass as tab `tab` sees it: paid tracks owned when that tab's flags are set.
    PassTracks Pass(int tab) const;
    // The tabs shown at a score: one, and one more per 30 points, up to the pass's tabs.
    int TabsShown(int score) const;

    // Lays out ten rows and asks for the pass info, redrawing the shown tab when it is in.
    void StartUp() override;
    void SetLanguage() override;
    // Asks for the pass's state and opens on tab 0 once it is in; shows the tabs the score reaches
    // with the score and the progress line at once.
    void SetOpenPopUp() override;

    // Redraws tab `tab`: its rows at the level the score reaches, its paid tracks' locks, the
    // claim-all button and the badges; the list stands at the last tier reached.
    void SetBattlePass(int tab);
    // Claims every reached tier on the free track and on the paid tracks owned on tab `tab`, over
    // the whole table, and sends the tracks.
    void GetReward(int tab);
    void SetProgressInfo();

protected:
    int TabCount() const override { return kind->tabs; }
    int Paid2Offset() const override { return kind->tabs; }
    // The flag of passBuyIndex on the shown tab.
    void BuyChosenTrack() override;
    void Redraw() override { SetBattlePass(currentIndex); }
    void ClaimShown() override { GetReward(currentIndex); }

private:
    bool IsTab(int tab) const;
    void SendOpening(std::size_t step);
    // The screen shows itself at the end of the opening.
    void ShowOpened();
    // The badges, the lobby's flag and the top bar's pass flag.
    void ShowNotice(bool claimable);
    // Text 3: the score's word followed by the score.
    void SetScoreText();

    const TabbedPassKind* kind;
};
