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
    E::SetText(*this, TitleText, Word("DayQuest"));
}

void DayQuestPopup::Update() {
    E::SetText(*this, RemainingTimeText,
               Word("RemainingTime") + " : " + RemainingTime(engine::Clock::Now().TimeOfDay()));
}

std::string DayQuestPopup::RemainingTime(engine::TimeSpan timeOfDay) {
    const int left = DayMinutes - static_cast<int>(timeOfDay.Ticks() / engine::TimeSpan::TicksPerMinute);
    return engine::Format("{0:D2}:{1:D2}", left / 60, left % 60);
}
