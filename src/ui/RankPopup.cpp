/*
 * Fetches a ranking and opens the window from the reply's callback. SetRank empties the shared
 * rows in GlobalData and sends the request; GetScores then has RankingBoard draw those rows before
 * the window shows.
 */
#include "ui/RankPopup.h"

#include "common/UserData.h"
#include "ui/EndlessScore.h"
#include "ui/RankingBoard.h"
#include "ui/ScreenElements.h"

void RankPopup::StartUp() {
    SimpleUI::StartUp();
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), RankingBoard::RangeCount, 1, 0.0f, 0.0f, 0.0f);
}

void RankPopup::SetLanguage() {
    const GlobalData& words = GlobalData::Instance();
    // Labels start at box 6 because ShowTopThree, called with firstText 0, fills boxes 0 to 5.
    ScreenElements::SetText(*this, 6, words.GetWord(GlobalData::WORDNAME::WordUI, "Ranking"));
    // The close button's label.
    ScreenElements::SetText(*this, 7, words.GetWord(GlobalData::WORDNAME::WordUI, "Close"));
}

void RankPopup::ButtonFuntion(const std::string& btnname, const std::string&) {
    if (btnname == "CancleBtn") SetClosePopUp(0);
}

void RankPopup::SetRank(DungeonType dungeonType) {
    if (dungeonType != DungeonType::Season && dungeonType != DungeonType::Week) return;
    RankingBoard::ResetRanking();
    // The reply can arrive after this popup is gone; the callback tests the reference before it
    // calls GetScores.
    const engine::Ref<RankPopup> self(this);
    UserData::Request(dungeonType == DungeonType::Week ? NetWorkURLType::Get_GetWeeklyRank
                                                       : NetWorkURLType::Get_GetSeasonRank,
                      HTTPMethods::GET, {}, [self] {
                          if (self) self->GetScores();
                      });
}

void RankPopup::GetScores() {
    RankingBoard::ShowTopThree(*this, 0);
    RankingBoard::ShowRange(*this, myScore.get());
    SetOpenPopUp();
}
