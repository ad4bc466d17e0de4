#pragma once

#include "common/QuestType.h"
#include "engine/core/Ref.h"
#include "popups/pass/BattlePassPopupMgr.h"
#include "popups/quest/AchieveMentPopup.h"
#include "popups/quest/DayQuestPopup.h"
#include "ui/SimpleUI.h"

#include <string>

// The quest window of the lobby: the daily quests and the achievements on two tabs, a claim-all
// button for the tab on show, and the window's badges, which follow the two lists' badges every
// frame (with the lobby's flags GameStatic::notifys[7] and [8]). Closing it has the battle pass
// check its badge, since daily claims add to the pass score.
//
// Scene elements: toggles 0 the daily tab "DayQuest", 1 the achievement tab "AchieveMent"; btns 2
// the claim-all button "AllRewardBtn", the others by name: "DoneBtn" closes, the lobby's
// "DayQuestBtn" opens on the daily tab; pics 0 and 1 the claim-all button's picture when it can be
// used and when not; textBoxes 0 to 3 the tabs' names, the claim-all label and the title, 4 the
// name under the lobby's button; noticeObject 0 and 1 the window's badges.
class DailyPopup : public SimpleUI {
public:
    enum Toggles { DayQuestTab = 0, AchieveMentTab = 1 };
    enum Buttons { AllRewardButton = 2 };
    enum Pics { AllRewardUsable = 0, AllRewardUnusable = 1 };
    enum Texts { DayQuestText = 0, AchievementText = 1, GetAllText = 2, TitleText = 3, EntryText = 4 };

    engine::Ref<DayQuestPopup> dayQuestPopup;
    engine::Ref<AchieveMentPopup> achieveMentPopup;
    // The battle pass screen.
    engine::Ref<BattlePassPopupMgr> battlePassPopupMgr;
    // The tab on show.
    QuestType questType = QuestType::Daily;

    void SetLanguage() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    void ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) override;
    // The base close, then the battle pass checks its badge.
    void SetClosePopUp(int state) override;
    // The badge merge.
    void Update() override;

private:
    QuestListPopup* ShownList() const;
    // The claim-all button can be used while the tab on show has a row to claim.
    void SetAllRewardButton();
};
