#pragma once

#include "popups/quest/QuestListPopup.h"

// The achievements of the quest window (scene object "AchieveMentPopup", which the claims find by
// name). Its badge is also the lobby's badge GameStatic::notifys[8].
//
// Scene elements: those of QuestListPopup; textBoxes 0 the heading.
class AchieveMentPopup : public QuestListPopup {
public:
    enum Texts { TitleText = 0 };

    AchieveMentPopup() : QuestListPopup(QuestType::AchieveMent) {}

    // Draws every row anew, then the badge.
    void SetAchieveMent() { DrawRows(); }
    // Claims every claimable row, then the badge.
    void GetAchieveAllReward() { ClaimRows(); }

    void SetLanguage() override;
    // The list's badge, and the lobby's flag with it.
    void CheckNotice() override;
};
