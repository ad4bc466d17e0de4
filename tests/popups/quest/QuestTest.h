/*
 * Gives the quest tests short ways to the quest window, its two lists and their rows, and to the
 * player's quest records and the table rows that belong to them. The fixture keeps no fields of
 * its own: each lookup goes to the scene or the shared data again when it is called. A test opens
 * the lobby first, then the window with OpenWindow, and only then reads or presses rows.
 */
#pragma once

#include "../LobbyScreenTest.h"

#include "common/DataManager.h"
#include "common/GameDefine.h"
#include "common/QuestData.h"
#include "popups/quest/AchieveMentPopup.h"
#include "popups/quest/DailyPopup.h"
#include "popups/quest/DayQuestPopup.h"
#include "popups/quest/QuestSlot.h"

#include <string>

namespace quest::test {

// The lobby with the quest window, its lists and their rows.
class QuestTest : public popups::test::LobbyScreenTest {
protected:
    static DailyPopup& window() { return Named<DailyPopup>("DailyPopup"); }
    static DayQuestPopup& dayQuests() { return Named<DayQuestPopup>("DayQuestPopup"); }
    static AchieveMentPopup& achievements() { return Named<AchieveMentPopup>("AchieveMentPopup"); }
    // The index is the row's place in the list, for which the tests pass the quest kind's number.
    // An index outside the list, negative ones included, makes at() throw.
    static QuestSlot& Row(const QuestListPopup& list, int index) {
        return *list.scrollslots.at(static_cast<std::size_t>(index))->GetComponent<QuestSlot>();
    }
    static QuestData& Daily(DailyQuestType kind) {
        return data().questList[QuestType::Daily].at(static_cast<std::size_t>(kind));
    }
    static QuestData& Achievement(AchieveMentType kind) {
        return data().questList[QuestType::AchieveMent].at(static_cast<std::size_t>(kind));
    }
    static std::string RowText(const QuestSlot& row, int text) { return TextOf(row, text)->text; }
    static engine::Button& RowButton(const QuestSlot& row) { return *row.btns.at(QuestSlot::RewardButton); }
    // Takes the same kind as Daily(), so a test can compare a changed record with the table row
    // behind it.
    static const DailyQeustInfo& DailyRow(DailyQuestType kind) {
        return *DataManager::Instance().dailyQeustInfos->at(static_cast<std::size_t>(kind));
    }
    static const AchievementInfo& AchievementRow(AchieveMentType kind) {
        return *DataManager::Instance().achievementInfos->at(static_cast<std::size_t>(kind));
    }
    static bool Badge(const SimpleUI& screen, int index) {
        return screen.noticeObject.at(static_cast<std::size_t>(index))->activeSelf();
    }
    // Opens the window on the daily tab, as the lobby's button does.
    void OpenWindow() {
        window().ButtonFuntion("DayQuestBtn", "");
        world.Step();
    }
};

} // namespace quest::test
