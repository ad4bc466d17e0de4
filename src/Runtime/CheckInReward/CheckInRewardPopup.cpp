/*
 * Runs a daily check-in on two stored properties, the last date and the streak count, which Setup
 * binds. Open works out the new streak from the old date, paints the row, saves both properties
 * and only then shows the popup. Take and TakeDouble share one path, in which the stored callback
 * doubles as the permission to take: it is set by Open and emptied by the first taking.
 */
#include "Runtime/CheckInReward/CheckInRewardPopup.h"

#include "Runtime/Analytics/Analytics.h"
#include "Runtime/CheckInReward/CheckInRewardIcon.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/DB/IVariable.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/StringVariable.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <stdexcept>
#include <utility>

namespace KesUtil::UI {

using KesDB::Core::TableService;
using KesDB::Variable::IVariable;

void CheckInRewardPopup::Setup(const IconSetup& iconSetupFunc, const std::string& doubleText) {
    // The default date is readable and long past, so a player without a stored date can check in
    // at once.
    lastCheckDate =
        TableService::GetProperty(DateProperty, std::make_shared<KesDB::Variable::StringVariable>(DefaultDate));
    lastCheckCount = TableService::GetProperty(CountProperty, std::make_shared<KesDB::Variable::IntVariable>(0));
    if (doubleText.empty()) {
        if (engine::GameObject* button = doubleButton.get()) button->SetActive(false);
    } else if (engine::Text* label = doubleButtonText.get()) {
        label->text = doubleText;
    }
    for (int day = 0; day < static_cast<int>(checkInRewardIcons.size()); ++day)
        if (CheckInRewardIcon* icon = checkInRewardIcons[static_cast<std::size_t>(day)].get())
            iconSetupFunc(*icon, day);
}

IVariable& CheckInRewardPopup::property(const std::shared_ptr<IVariable>& cell) const {
    // Turns a call made before Setup into a clear error instead of a null dereference.
    if (!cell) throw std::logic_error("[CheckInRewardPopup] Setup comes before any other operation");
    return *cell;
}

bool CheckInRewardPopup::lastCheck(engine::DateTime& last) const {
    return engine::DateTime::TryParseExact(property(lastCheckDate).AsString(), DATE_SAVE_FORMAT, last);
}

bool CheckInRewardPopup::ShouldOpen() const {
    engine::DateTime last;
    if (!lastCheck(last)) return false;
    const engine::DateTime now = engine::Clock::Now();
    // Compares calendar days, not elapsed hours: a check-in at 23:59 allows another at 00:01. A
    // stored date ahead of the clock, as after the clock is set back, keeps the popup closed until
    // the clock passes it.
    return !(last > now) && last.ToString(DATE_CHECK_FORMAT) != now.ToString(DATE_CHECK_FORMAT);
}

void CheckInRewardPopup::Open(TakeRewardCallback callback) {
    if (!ShouldOpen()) throw std::logic_error("Check-in reward can't open");
    takeRewardCallback = std::move(callback);
    const engine::DateTime now = engine::Clock::Now();
    engine::DateTime last;
    // The result needs no check, since ShouldOpen has just read the same text successfully.
    lastCheck(last);
    IVariable& count = property(lastCheckCount);
    // Adding a day follows the calendar, so 31 January leads to 1 February. With a count of 3, a
    // check-in yesterday makes it 4; an older one makes it 1.
    const bool streak = last.AddDays(1).ToString(DATE_CHECK_FORMAT) == now.ToString(DATE_CHECK_FORMAT);
    count.SetAsInt(streak ? count.AsInt() + 1 : 1);

    // For a streak of 4, days 0 to 3 get the check mark, days 0 to 2 the checked colour, day 3
    // today's colour and the later days the normal one.
    const int checkedDays = count.AsInt();
    for (int day = 0; day < static_cast<int>(checkInRewardIcons.size()); ++day) {
        CheckInRewardIcon* icon = checkInRewardIcons[static_cast<std::size_t>(day)].get();
        if (icon == nullptr) continue;
        icon->EnableCheck(day < checkedDays);
        if (day == checkedDays - 1) {
            icon->SetColor(todayColor);
            // The today panel copies what the icon shows, so the host must have filled the icons
            // by now.
            if (engine::Image* today = todayRewardIcon.get(); today != nullptr && icon->RewardIconImage() != nullptr) {
                today->sprite = icon->RewardIconImage()->sprite;
                today->rectTransform()->SetSizeDelta(icon->RewardIconImage()->rectTransform()->sizeDelta());
            }
            if (engine::Text* text = todayRewardText.get()) text->text = icon->RewardString();
        } else {
            icon->SetColor(day < checkedDays ? checkedColor : normalColor);
        }
    }
    // Written after the streak is worked out, which needs the old date. Saving here, before any
    // taking, means the day counts as checked in even if the reward is never taken.
    property(lastCheckDate).SetAsString(now.ToString(DATE_SAVE_FORMAT));
    TableService::Save();
    gameObject()->SetActive(true);
}

void CheckInRewardPopup::Take() {
    take(false);
}

void CheckInRewardPopup::TakeDouble() {
    take(true);
}

void CheckInRewardPopup::take(bool isDouble) {
    // One reward per check-in: a second tap before the popup hides takes nothing.
    if (!takeRewardCallback) return;
    // Emptied before the call, so that even a tap raised from within the callback finds nothing to
    // take.
    const TakeRewardCallback callback = std::exchange(takeRewardCallback, nullptr);
    IVariable& count = property(lastCheckCount);
    // The count is at least 1 after Open, and day indexes start at 0: a streak of 4 hands over
    // index 3.
    const int dayIndex = count.AsInt() - 1;
    callback(dayIndex, isDouble);
    Analytics::Analytics::Event("check_in_reward", Analytics::EventData{{"isDouble", isDouble}, {"dayIndex", dayIndex}},
                                1);
    // With seven icons, taking on day 7 stores 0, so the next check-in gives 1 whether or not the
    // streak held. The date is stamped again with the moment of taking; past midnight, that day
    // then counts as checked in.
    if (count.AsInt() >= static_cast<int>(checkInRewardIcons.size())) {
        count.SetAsInt(0);
        property(lastCheckDate).SetAsString(engine::Clock::Now().ToString(DATE_SAVE_FORMAT));
        TableService::Save();
    }
    gameObject()->SetActive(false);
}

} // namespace KesUtil::UI
