/*
 * Shows the daily heading and a countdown to midnight, which Update rebuilds only when its minute
 * or language differs from those last shown.
 */
#include "popups/quest/DayQuestPopup.h"

#include "engine/core/Clock.h"
#include "engine/core/TextFormat.h"
#include "ui/ScreenElements.h"

namespace {

using E = ScreenElements;

std::string Word(const char* key) {
    return GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, key);
}

} // namespace

void DayQuestPopup::SetLanguage() {
    QuestListPopup::SetLanguage();
    // MinutesLeft does not give -1 for a time of day, so the next Update must rebuild the text.
    shownMinutes = -1;
    E::SetText(*this, TitleText, Word("DayQuest"));
}

void DayQuestPopup::Update() {
    // The text is made anew only when the minutes left or the language change, so the open window
    // allocates nothing a frame.
    const int left = MinutesLeft(engine::Clock::Now().TimeOfDay());
    const GlobalData::LanguegeType language = GlobalData::Instance().languegeType;
    if (left == shownMinutes && language == shownLanguage) return;
    shownMinutes = left;
    shownLanguage = language;
    E::SetText(*this, RemainingTimeText, Word("RemainingTime") + " : " + Clock(left));
}

int DayQuestPopup::MinutesLeft(engine::TimeSpan timeOfDay) {
    // Started minutes are dropped from the time passed, so the result runs from 1440 down to 1:
    // 23:59:30 is minute 1439 and leaves 1, shown as "00:01".
    return DayMinutes - static_cast<int>(timeOfDay.Ticks() / engine::TimeSpan::TicksPerMinute);
}

std::string DayQuestPopup::Clock(int minutes) {
    return engine::Format("{0:D2}:{1:D2}", minutes / 60, minutes % 60);
}

std::string DayQuestPopup::RemainingTime(engine::TimeSpan timeOfDay) {
    return Clock(MinutesLeft(timeOfDay));
}
