#pragma once

#include "common/UserScore.h"
#include "ui/SimpleUI.h"

// One row of a ranking: score, nickname and rank. The nickname comes from other players, so it is
// shown as written, with rich text off; an empty entry (score -1) shows nothing.
class EndlessScore : public SimpleUI {
public:
    void StartUp() override;

    void SetScore(const UserScore& userScore);
};
