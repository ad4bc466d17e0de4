/*
 * Adds the achievement heading to the shared quest list and passes its claimable state on to the
 * lobby flag at each badge check.
 */
#include "popups/quest/AchieveMentPopup.h"

#include "common/GameStatic.h"
#include "ui/ScreenElements.h"

void AchieveMentPopup::SetLanguage() {
    QuestListPopup::SetLanguage();
    ScreenElements::SetText(*this, TitleText, GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, "Achievement"));
}

void AchieveMentPopup::CheckNotice() {
    QuestListPopup::CheckNotice();
    GameStatic::notifys[static_cast<std::size_t>(Notifys::Quest2)] = CheckGetAbleQuest();
}
