/*
 * Draws the ranking entries held in GlobalData into the texts and list rows of whichever screen is
 * passed in. The class keeps no state: ResetRanking clears the entries before a request, and the
 * two Show methods read what the reply left there. A negative score marks an empty place.
 */
#include "ui/RankingBoard.h"

#include "common/GlobalData.h"
#include "common/UserData.h"
#include "ui/EndlessScore.h"
#include "ui/ScreenElements.h"

void RankingBoard::ResetRanking() {
    GlobalData& data = GlobalData::Instance();
    data.userTop3Scores.fill(UserScore());
    data.user5RangeScroes.fill(UserScore());
}

void RankingBoard::ShowTopThree(SimpleUI& screen, int firstText) {
    const GlobalData& data = GlobalData::Instance();
    for (int i = 0; i < TopCount; ++i) {
        const UserScore& top = data.userTop3Scores[static_cast<std::size_t>(i)];
        const bool empty = top.score < 0;
        if (engine::Text* nickName = ScreenElements::Text(screen, firstText + 2 * i)) {
            // Markup typed into a nickname is shown as plain characters instead of being
            // interpreted.
            nickName->richText = false;
            nickName->text = empty ? std::string() : top.nickName + "  " + std::to_string(top.score);
        }
        ScreenElements::SetText(screen, firstText + 2 * i + 1, empty ? std::string() : std::to_string(top.rank));
    }
}

int RankingBoard::ShowRange(SimpleUI& screen, EndlessScore* myScore) {
    const GlobalData& data = GlobalData::Instance();
    const std::string& player = UserData::Instance().userInfo.nickName;
    const auto rowAt = [&screen](int position) -> engine::GameObject* {
        return position < static_cast<int>(screen.scrollslots.size())
                   ? screen.scrollslots[static_cast<std::size_t>(position)].get()
                   : nullptr;
    };
    const auto highlight = [&screen](engine::GameObject* row, int picture) {
        if (auto* score = row->GetComponent<EndlessScore>())
            ScreenElements::SetSprite(*score, 0, ScreenElements::Pic(screen, picture));
    };
    // Rows are reused between rankings, so the highlight of the previous own row is taken off
    // first.
    for (int i = 0; i < RangeCount; ++i)
        if (engine::GameObject* row = rowAt(i)) highlight(row, 0);
    // Blanks the own entry, which stays blank if the player is not among the entries.
    if (myScore) myScore->SetScore(UserScore());
    int filled = 0;
    int own = 0;
    for (int i = 0; i < RangeCount; ++i) {
        const UserScore& entry = data.user5RangeScroes[static_cast<std::size_t>(i)];
        if (entry.score == -1) {
            if (engine::GameObject* row = rowAt(i)) row->SetActive(false);
            continue;
        }
        // Entries are packed: `i` counts entries while `filled` counts the rows used so far.
        engine::GameObject* row = rowAt(filled);
        if (!row) break;
        if (auto* score = row->GetComponent<EndlessScore>()) score->SetScore(entry);
        // The row may have been hidden by an earlier ranking or by an empty entry before this one.
        row->SetActive(true);
        // Without the empty check, a player with no nickname would match an entry that has none
        // either.
        if (!player.empty() && entry.nickName == player) {
            highlight(row, 1);
            if (myScore) myScore->SetScore(entry);
            own = filled;
        }
        ++filled;
    }
    screen.SortScroll(10.0f);
    return own;
}
