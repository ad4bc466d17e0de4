/*
 * Loads the endless ranking and lays it out around the player's own row. SetEndlessScore sends the
 * request and its reply leads to GetEndlessScores, which collapses the panel, fills the entries
 * through RankingBoard and shifts the list. The two buttons merely swap the collapsed and the
 * expanded view, without a new request.
 */
#include "ui/EndlessScorePopup.h"

#include "common/GlobalData.h"
#include "common/UserData.h"
#include "ui/EndlessScore.h"
#include "ui/RankingBoard.h"
#include "ui/ScreenElements.h"

namespace {

// From the sixth row on, the list is moved by the player's row: (6 - row) x 50 + 100.
constexpr int FirstMovedRow = 5;
constexpr int MoveBase = 6;
constexpr float MoveStep = 50.0f;
constexpr float MoveLead = 100.0f;

} // namespace

void EndlessScorePopup::StartUp() {
    SimpleUI::StartUp();
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), RankingBoard::RangeCount, 1, 0.0f, 0.0f, 0.0f);
}

void EndlessScorePopup::ShowExpanded(bool expanded) {
    if (engine::Button* collapsed = ScreenElements::Button(*this, 0)) collapsed->gameObject()->SetActive(!expanded);
    if (engine::Button* open = ScreenElements::Button(*this, 1)) open->gameObject()->SetActive(expanded);
}

void EndlessScorePopup::ButtonFuntion(const std::string& btnname, const std::string&) {
    if (btnname == "ScoresOpenBtn")
        ShowExpanded(true);
    else if (btnname == "ScoresCloseBtn")
        ShowExpanded(false);
}

void EndlessScorePopup::SetEndlessScore() {
    RankingBoard::ResetRanking();
    // The reply can come after the panel is gone, so the callback holds a Ref and tests it instead
    // of using a bare this.
    const engine::Ref<EndlessScorePopup> self(this);
    UserData::Request(NetWorkURLType::Get_EndleesRank, HTTPMethods::GET, {}, [self] {
        if (self) self->GetEndlessScores();
    });
}

void EndlessScorePopup::GetEndlessScores() {
    ShowExpanded(false);
    RankingBoard::ShowTopThree(*this, 2);
    if (recentmyScore) recentmyScore->SetScore(GlobalData::Instance().recentmyScore);
    // The row found decides the shift: row 5 gives (6 - 5) x 50 + 100 = 150 and row 10 gives -100,
    // while rows below 5 put the list back at 0.
    const int own = RankingBoard::ShowRange(*this, myScore.get());
    if (scrollcontent)
        scrollcontent->SetLocalPosition(
            {0.0f, own >= FirstMovedRow ? static_cast<float>(MoveBase - own) * MoveStep + MoveLead : 0.0f, 0.0f});
}
