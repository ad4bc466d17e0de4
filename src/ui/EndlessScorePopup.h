#pragma once

#include "engine/core/Ref.h"
#include "ui/SimpleUI.h"

class EndlessScore;

// The endless screen's ranking panel: collapsed or expanded (btns 0 and 1, one of them shown), the
// top three, the player's most recent endless score and the player's neighbourhood in 11 rows.
class EndlessScorePopup : public SimpleUI {
public:
    // The player's own ranking entry and most recent endless score.
    engine::Ref<EndlessScore> myScore;
    engine::Ref<EndlessScore> recentmyScore;

    void StartUp() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;

    // Asks for the endless ranking; GetEndlessScores runs after a successful reply.
    void SetEndlessScore();
    void GetEndlessScores();

private:
    void ShowExpanded(bool expanded);
};
