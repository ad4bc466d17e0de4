#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class DateTime;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace KesDB::Variable {
class IVariable;
}

namespace KesUtil::UI {

class CheckInRewardIcon;

// The once-a-day check-in with a streak over a row of day icons. The first opening on a calendar
// day checks in: the streak goes on when the last check-in was the day before and restarts at day 1
// otherwise. The host fills the icons' rewards and takes the day's reward, once or doubled, by day
// index. The streak lives in the system table's properties "atDate" (the last check-in, local time,
// "yyyyMMddHHmmss") and "atCount" (the streak's length). Setup binds them and comes first.
class CheckInRewardPopup : public engine::Component {
public:
    static inline const std::string DATE_SAVE_FORMAT = "yyyyMMddHHmmss";
    // Two moments are on one day when their texts in this format are equal.
    static inline const std::string DATE_CHECK_FORMAT = "yyyyMMdd";
    static inline const std::string DateProperty = "atDate";
    static inline const std::string CountProperty = "atCount";
    static inline const std::string DefaultDate = "19990101010001";

    using IconSetup = std::function<void(CheckInRewardIcon& icon, int dayIndex)>;
    using TakeRewardCallback = std::function<void(int dayIndex, bool isDouble)>;

    // Binds the two properties (creating missing ones from their defaults), shows the double button
    // with the text (hides it for an empty one) and lets the host fill each icon in order.
    void Setup(const IconSetup& iconSetupFunc, const std::string& doubleText);
    // True when the last check-in is neither later than now nor on today's date; false for a date
    // that cannot be read.
    bool ShouldOpen() const;
    // Checks in, colours the row, fills the today panel and shows the popup; raises "Check-in
    // reward can't open" (changing nothing) when it should not open. The callback must be set.
    void Open(TakeRewardCallback takeRewardCallback);
    // The take and double buttons: hand the day index over, report it, restart the cycle after its
    // last day, and hide the popup. Each opening gives one reward: later taps take nothing.
    void Take();
    void TakeDouble();

    engine::Color normalColor = engine::Color::white;
    engine::Color todayColor = engine::Color::white;
    engine::Color checkedColor = engine::Color::white;
    std::vector<engine::Ref<CheckInRewardIcon>> checkInRewardIcons;
    engine::Ref<engine::Image> todayRewardIcon;
    engine::Ref<engine::Text> todayRewardText;
    engine::Ref<engine::GameObject> doubleButton;
    engine::Ref<engine::Text> doubleButtonText;

private:
    void take(bool isDouble);
    KesDB::Variable::IVariable& property(const std::shared_ptr<KesDB::Variable::IVariable>& cell) const;
    bool lastCheck(engine::DateTime& last) const;

    std::shared_ptr<KesDB::Variable::IVariable> lastCheckDate;
    std::shared_ptr<KesDB::Variable::IVariable> lastCheckCount;
    TakeRewardCallback takeRewardCallback;
};

} // namespace KesUtil::UI
