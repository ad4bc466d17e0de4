/*
 * Runs a pass whose tiers are split over tabs, as described by its TabbedPassKind. Opening sends
 * the kind's requests in a chain, and the last reply shows the screen and draws tab 0.
 * SetBattlePass and GetReward each build a PassTracks for their tab and first write the current
 * score into the free track, since the level is computed from that value. A claim ends in
 * PushTracks, which sends the level and the counts to the server.
 */
#include "popups/pass/TabbedPassPopup.h"

#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "network/HTTPMethods.h"
#include "popups/pass/BattlePassSlot.h"
#include "ui/ScreenElements.h"
#include "ui/UserManager.h"

#include <algorithm>
#include <array>

namespace {

using E = ScreenElements;

// What the tab-0 value of each group of a claim's push carries, in the order sent.
enum class Pushed { Level, FreeCount, Paid1Count, Paid2Count };
constexpr std::array<Pushed, 6> PushGroups{Pushed::Level,      Pushed::Level, Pushed::Paid1Count,
                                           Pushed::Paid2Count, Pushed::Level, Pushed::FreeCount};

int Season() {
    return UserData::Instance().seasonData[0].seasonNumber;
}

// The "exp" values carry the pass level, not the score: the server keeps the tiers reached.
int PushedValue(Pushed what, const PassTracks& pass) {
    switch (what) {
    case Pushed::Level:
        return pass.Level();
    case Pushed::FreeCount:
        return pass.Count(PassTracks::Free);
    case Pushed::Paid1Count:
        return pass.Count(PassTracks::Paid1);
    case Pushed::Paid2Count:
        return pass.Count(PassTracks::Paid2);
    }
    return 0;
}

void PushTracks(const TabbedPassKind& kind, const PassTracks& pass) {
    // The values are told apart by position: the season, then six groups with one value per tab,
    // where the slots after tab 0 are zero. Five tabs make 1 + 6 * 5 = 31 values.
    std::vector<RequestValue> values{Season()};
    for (Pushed what : PushGroups) {
        values.emplace_back(PushedValue(what, pass));
        for (int tab = 1; tab < kind.tabs; ++tab)
            values.emplace_back(0);
    }
    UserData::Request(kind.infoPush, HTTPMethods::POST, std::move(values));
}

} // namespace

PassTracks TabbedPassPopup::Pass(int tab) const {
    const TabbedPassKind* pass = kind;
    // Both callbacks capture the kind pointer rather than the screen, so the kind must outlive the
    // PassTracks. The flags are fetched anew on each call, which lets a purchase count at once.
    return PassTracks(
        pass->tableName, pass->table, pass->tracks,
        [pass, tab] {
            const std::span<const bool> flags = pass->ownership(UserData::Instance().userInfo);
            const auto owned = [&flags](int flag) {
                // An index beyond the player's flags counts as not owned.
                return flag >= 0 && flag < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(flag)];
            };
            // On tab 2 of five these are flags 2 and 7.
            return std::array<bool, 2>{owned(tab), owned(tab + pass->tabs)};
        },
        [pass](const PassTracks& tracks) { PushTracks(*pass, tracks); });
}

int TabbedPassPopup::TabsShown(int score) const {
    // A score equal to ScorePerTab already opens the second tab. The clamp keeps at least one tab
    // and at most the kind's number.
    return std::clamp(score / ScorePerTab + 1, 1, kind->tabs);
}

bool TabbedPassPopup::IsTab(int tab) const {
    if (tab >= 0 && tab < kind->tabs) return true;
    engine::Debug::LogWarning(std::string("TabbedPassPopup: the pass \"") + kind->tableName + "\" has no tab " +
                              std::to_string(tab));
    return false;
}

void TabbedPassPopup::StartUp() {
    PassPopup::StartUp();
    const PassTracks pass = Pass(0);
    const PassTracks::Tiers& tiers = pass.TierList();
    const int needed = kind->tabs * RowsPerTab;
    // An empty list is left out because TierList itself logs a table that isn't loaded.
    if (!tiers.empty() && pass.TierCount() < needed)
        engine::Debug::LogError(std::string("TabbedPassPopup: the pass table \"") + kind->tableName + "\" has " +
                                std::to_string(pass.TierCount()) + " rows; its " + std::to_string(kind->tabs) +
                                " tabs need " + std::to_string(needed));
    // One tab's worth of rows is enough, since DrawRows refills them for whichever tab is shown.
    MakeRows(RowsPerTab);
    currentIndex = 0;
    // Each tab is labelled with the requirements of its first and last tier.
    for (int tab = 0; tab < kind->tabs; ++tab) {
        const int first = tab * RowsPerTab;
        // With ten rows per tab and 15 tiers, tab 1 runs from tier 10 to 14, while tab 2 would
        // start at 20, past the last tier, and gets no label.
        const int last = std::min(first + RowsPerTab, pass.TierCount()) - 1;
        const auto requirement = [&tiers](int tier) { return tiers[static_cast<std::size_t>(tier)]; };
        if (last >= first && requirement(first) && requirement(last))
            E::SetText(*this, FirstTabText + tab,
                       engine::Format("{0}-{1}", requirement(first)->reachScore, requirement(last)->reachScore));
    }
    // The reply can arrive after the screen is gone, so the callback tests this reference before
    // using it. It also reads currentIndex only then, and so redraws the tab shown at that moment.
    const engine::Ref<TabbedPassPopup> self(this);
    UserData::Request(kind->infoRequest, HTTPMethods::POST, {Season()}, [self] {
        if (self) self->SetBattlePass(self->currentIndex);
    });
}

void TabbedPassPopup::SetLanguage() {
    SimpleUI::SetLanguage();
    const std::array<FixedWord, 6> words{{
        {TitleText, kind->titleWord},
        {BuyTitleText, kind->titleWord},
        {BackText, "GoBack"},
        {PassEndText, "PassEnd", "00"},
        {CloseText, "Close"},
        {GetAllText, "GetAll"},
    }};
    SetWords(words);
    SetProgressInfo();
    SetScoreText();
}

void TabbedPassPopup::SetScoreText() {
    E::SetText(*this, ScoreText, Word(kind->scoreWord) + std::to_string(kind->score(UserData::Instance())));
}

void TabbedPassPopup::SetProgressInfo() {
    E::SetText(*this, ProgressText,
               engine::Format("{0}: {1}/100 ", Word("Progress"), kind->score(UserData::Instance())));
}

void TabbedPassPopup::SetOpenPopUp() {
    // This only starts the requests; the base class's opening is left to ShowOpened, after the
    // last reply.
    SendOpening(0);
    const int score = kind->score(UserData::Instance());
    const int shown = TabsShown(score);
    // The loop covers all toggles, so those beyond the kind's tabs are hidden too.
    for (int tab = 0; tab < static_cast<int>(toggles.size()); ++tab)
        if (engine::Toggle* toggle = toggles[static_cast<std::size_t>(tab)].get())
            toggle->gameObject()->SetActive(tab < shown);
    // The score may have grown since the score and progress lines were last written.
    SetScoreText();
    SetProgressInfo();
}

void TabbedPassPopup::SendOpening(std::size_t step) {
    // A kind needs at least one opening request: with an empty list this returns at once and
    // ShowOpened is never reached.
    if (step >= kind->opening.size()) return;
    const engine::Ref<TabbedPassPopup> self(this);
    const bool last = step + 1 == kind->opening.size();
    // The next request is sent from inside the reply, which keeps the order of the list.
    UserData::Request(kind->opening[step], HTTPMethods::POST, {Season()}, [self, step, last] {
        if (!self) return;
        if (last) {
            self->ShowOpened();
        } else {
            self->SendOpening(step + 1);
        }
    });
}

void TabbedPassPopup::ShowOpened() {
    SimpleUI::SetOpenPopUp();
    currentIndex = 0;
    // Drawing comes before ScrollToLevel below, which needs the level that DrawRows stores.
    SetBattlePass(0);
    if (engine::Toggle* first = E::Toggle(*this, 0)) first->SetIsOn(true);
    ScrollToLevel(0);
}

// The sum must name the same flag that Pass reads: for paid track 1 on tab 2, passBuyIndex is 0
// and the flag is 2.
void TabbedPassPopup::BuyChosenTrack() {
    (UserData::Instance().userInfo.*(kind->buy))(currentIndex + passBuyIndex);
}

void TabbedPassPopup::SetBattlePass(int tab) {
    if (!IsTab(tab)) return;
    PassTracks pass = Pass(tab);
    // The level follows this field, so it is refreshed before anything is drawn or compared.
    pass.Info(PassTracks::Free).currentPassScore = kind->score(UserData::Instance());
    DrawRows(pass, tab * RowsPerTab);
    ShowNotice(pass.Claimable());
    // Each redraw, including the one after a purchase, moves the list back to the level.
    ScrollToLevel(tab * RowsPerTab);
}

void TabbedPassPopup::GetReward(int tab) {
    if (!IsTab(tab)) return;
    PassTracks pass = Pass(tab);
    // A reply to the last push may have put the pass level it carried into the free track's score.
    pass.Info(PassTracks::Free).currentPassScore = kind->score(UserData::Instance());
    // The claim isn't limited to the rows of this tab: it takes reached tiers from the whole
    // table, and the tab only decides which paid flags apply.
    pass.ClaimAll();
    // The rows are marked directly, without a full redraw, so the list keeps its scroll position.
    MarkClaimed(pass, tab * RowsPerTab);
    // No check is needed, because the claim has just raised the count of every owned track to at
    // least the level.
    ShowNotice(false);
}

void TabbedPassPopup::ShowNotice(bool claimable) {
    ShowClaimable(claimable, kind->badge);
    // The top bar keeps its own flag, set separately from the lobby's; a scene without a top bar
    // skips it.
    if (UserManager* topBar = GlobalData::FindObjectScript<UserManager>("UserManager"))
        topBar->SetGrowPassNotice(kind->topBarFlag, claimable);
}
