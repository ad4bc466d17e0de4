/*
 * Switches the quest window between its two lists and sends claim-all to the one on show. Button
 * presses and tab changes meet in questType, which decides both the list that claims and the list
 * that the claim-all button is judged by. Update works apart from them: it reads the lists'
 * badges, not their records, and touches the window's badges and the lobby's flags only when the
 * merged result changes.
 */
#include "popups/quest/DailyPopup.h"

#include "common/GameStatic.h"
#include "ui/ScreenElements.h"

#include <array>

namespace {

using E = ScreenElements;

struct Word {
    int textBox;
    const char* key;
};
constexpr std::array<Word, 5> Words{{{DailyPopup::DayQuestText, "DayQuest"},
                                     {DailyPopup::AchievementText, "Achievement"},
                                     {DailyPopup::GetAllText, "GetAll"},
                                     {DailyPopup::TitleText, "Quest"},
                                     {DailyPopup::EntryText, "Quest"}}};

// A missing list, or one without a badge object, counts as having nothing to claim.
bool BadgeShown(const SimpleUI* list) {
    const engine::GameObject* badge = list ? E::Notice(*list, 0) : nullptr;
    return badge && badge->activeSelf();
}

} // namespace

void DailyPopup::SetLanguage() {
    SimpleUI::SetLanguage();
    const GlobalData& words = GlobalData::Instance();
    for (const Word& word : Words)
        E::SetText(*this, word.textBox, words.GetWord(GlobalData::WORDNAME::WordUI, word.key));
}

void DailyPopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (btnname == "DayQuestBtn") {
        // The direct call below opens and redraws the daily list even if its toggle was already
        // on.
        if (engine::Toggle* tab = E::Toggle(*this, DayQuestTab)) tab->SetIsOn(true);
        ToggleFuntion("DayQuest", tagname, true);
        SetOpenPopUp();
    } else if (btnname == "DoneBtn") {
        SetClosePopUp(0);
    } else if (btnname == "AllRewardBtn") {
        if (questType == QuestType::Daily) {
            if (dayQuestPopup) dayQuestPopup->GetDailyAllReward();
        } else if (achieveMentPopup) {
            achieveMentPopup->GetAchieveAllReward();
        }
        // Judged again after the claim, because an achievement whose next level is already reached
        // can turn claimable once more in the redraw.
        SetAllRewardButton();
    }
}

void DailyPopup::ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) {
    SimpleUI::ToggleFuntion(togglename, tagname, ison);
    QuestListPopup* list = nullptr;
    if (togglename == "DayQuest") {
        list = dayQuestPopup.get();
        // Set only when a tab comes on, so the "off" call of the tab being left cannot change it,
        // whichever of the two calls arrives first.
        if (ison) questType = QuestType::Daily;
    } else if (togglename == "AchieveMent") {
        list = achieveMentPopup.get();
        if (ison) questType = QuestType::AchieveMent;
    } else {
        return;
    }
    if (!list) return;
    if (ison) {
        // Opening comes before the button check, since drawing the rows can turn records
        // claimable.
        list->SetOpenPopUp();
        SetAllRewardButton();
    } else {
        list->SetClosePopUp(0);
    }
}

void DailyPopup::SetClosePopUp(int state) {
    SimpleUI::SetClosePopUp(state);
    if (battlePassPopupMgr) battlePassPopupMgr->CheckNotify();
}

void DailyPopup::Update() {
    const bool claimable = BadgeShown(dayQuestPopup.get()) || BadgeShown(achieveMentPopup.get());
    // The badge's own state: it sits on the lobby's button in the side menu, which hides it with
    // the menu, and a badge that could not go off while hidden would keep the lobby's flags on.
    const engine::GameObject* badge = E::Notice(*this, 0);
    const bool shown = badge && badge->activeSelf();
    if (shown == claimable) return;
    E::ShowNotice(*this, 0, claimable);
    E::ShowNotice(*this, 1, claimable);
    GameStatic::notifys[static_cast<std::size_t>(Notifys::Quest1)] = claimable;
    GameStatic::notifys[static_cast<std::size_t>(Notifys::Quest2)] = claimable;
}

QuestListPopup* DailyPopup::ShownList() const {
    if (questType == QuestType::Daily) return dayQuestPopup.get();
    return achieveMentPopup.get();
}

void DailyPopup::SetAllRewardButton() {
    const QuestListPopup* list = ShownList();
    // Asks the records, so the answer already holds right after a claim; with no list the button
    // is disabled. The same value picks the picture, which keeps look and use in step.
    const bool usable = list && list->CheckGetAbleQuest();
    engine::Button* button = E::Button(*this, AllRewardButton);
    if (!button) return;
    button->SetInteractable(usable);
    if (auto* face = button->GetComponent<engine::Image>()) face->sprite = E::Pic(*this, usable ? AllRewardUsable : AllRewardUnusable);
}
