#pragma once

#include "common/GlobalData.h"
#include "engine/core/TimeSpan.h"
#include "popups/quest/QuestListPopup.h"

#include <string>

// The daily quests of the quest window (scene object "DayQuestPopup", which the claims find by
// name), with the time left until they start anew at local midnight.
//
// Scene elements: those of QuestListPopup; textBoxes 0 the heading, 1 the time left.
class DayQuestPopup : public QuestListPopup {
public:
    enum Texts { TitleText = 0, RemainingTimeText = 1 };
    static constexpr int DayMinutes = 24 * 60;

    DayQuestPopup() : QuestListPopup(QuestType::Daily) {}

    // Draws every row anew, then the badge.
    void SetQuest() { DrawRows(); }
    // Claims every claimable row, then the badge.
    void GetDailyAllReward() { ClaimRows(); }

    void SetLanguage() override;
    // The time left, every frame: the word "RemainingTime", " : " and the hours and minutes left
    // until local midnight, counted from the whole minutes of the time of day (24:00 just after
    // midnight).
    void Update() override;

    // The time left at a local time of day, as shown after the word.
    static std::string RemainingTime(engine::TimeSpan timeOfDay);

private:
    static int MinutesLeft(engine::TimeSpan timeOfDay);
    static std::string Clock(int minutes);

    // The minutes left and the language of the time text last made; -1 when it must be made anew.
    int shownMinutes = -1;
    GlobalData::LanguegeType shownLanguage = GlobalData::LanguegeType::en;
};
