/*
 * Writes one ranking entry into its three texts, or blanks them when the score is below 0; a score
 * of 0 is a real entry and is shown.
 */
#include "ui/EndlessScore.h"

#include "ui/ScreenElements.h"

namespace {

enum Texts { ScoreText = 0, NickNameText = 1, RankText = 2 };

} // namespace

void EndlessScore::StartUp() {
    SimpleUI::StartUp();
}

void EndlessScore::SetScore(const UserScore& userScore) {
    const bool empty = userScore.score < 0;
    if (engine::Text* nickName = ScreenElements::Text(*this, NickNameText)) {
        // Set before the name, so markup typed into it appears as plain characters.
        nickName->richText = false;
        nickName->text = empty ? std::string() : userScore.nickName;
    }
    ScreenElements::SetText(*this, ScoreText, empty ? std::string() : std::to_string(userScore.score));
    ScreenElements::SetText(*this, RankText, empty ? std::string() : std::to_string(userScore.rank));
}
