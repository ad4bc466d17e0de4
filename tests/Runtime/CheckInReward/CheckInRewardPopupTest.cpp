/*
 * Plays the daily check-in popup day by day and checks the streak it keeps. A scripted clock
 * stands in for real time, so a test moves to a day with At, opens the popup and takes the reward
 * with CheckIn, then reads the stored count and date back from the system table. The popup, the
 * table and the analytics recorder are set up together by Launch, which the fixture runs once for
 * each test and Relaunch runs again to imitate a restart. Opening advances the count, while taking
 * reports the day index, sends the event and, on the last day, resets the count.
 */
#include "CheckInScene.h"

#include "Runtime/Analytics/Analytics.h"
#include "Runtime/Analytics/RecordingAnalyticsLib.h"
#include "Runtime/CheckInReward/CheckInRewardIcon.h"
#include "Runtime/CheckInReward/CheckInRewardPopup.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/DB/IVariable.h"
#include "Runtime/ServiceSdk/ServiceTestScope.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptedClock.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Runtime_CheckInReward_CheckInRewardPopupTest {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using KesDB::Core::TableService;
using KesUtil::Analytics::EventData;
using KesUtil::Analytics::test::RecordingAnalyticsLib;
using KesUtil::UI::CheckInRewardPopup;

namespace {

// The members are constructed before the constructor body runs, so Launch can already use the
// canvas, clock and event log. The clock source, its offset and the table are process-wide, which
// is why the destructor puts them back.
class CheckInRewardPopupTest : public testing::Test {
protected:
    CheckInRewardPopupTest() {
        engine::Debug::SetEcho(false);
        // With a zero offset the local calendar day equals the UTC day that At sets, so midnight
        // falls where the cases expect it.
        engine::Clock::SetLocalOffset(TimeSpan::FromHours(0));
        engine::Clock::SetSource(clock);
        TableService::Reset();
        Launch();
    }
    ~CheckInRewardPopupTest() override {
        engine::Debug::SetEcho(true);
        TableService::Reset();
        engine::Clock::ResetSource();
        engine::Clock::ResetLocalOffset();
    }

    // A launch of the app: the system table, the analytics and the check-in scene.
    void Launch() {
        TableService::Load([](const KesDB::Result&) {});
        KesUtil::Analytics::Analytics::Instance()->addService(std::make_unique<RecordingAnalyticsLib>(events));
        popup = BuildCheckInScene(canvas);
        FillCheckInDays(*popup, "Take x2");
    }
    // The old popup and translation object are destroyed, and the world stepped, before Launch
    // builds new ones under the same names. Canvas, clock and event log stay; the streak has to
    // come back through the table's load.
    void Relaunch() {
        engine::Destroy(popup->gameObject());
        engine::Destroy(engine::GameObject::Find("Translate"));
        world.Step();
        TableService::Reset();
        services.Relaunch();
        Launch();
    }
    // Noon is the default so that tests which only care about the day stay well away from
    // midnight.
    void At(int month, int day, int hour = 12, int minute = 0) {
        clock->Set(DateTime(2024, month, day, hour, minute, 0, DateTimeKind::Utc));
    }

    // Opens the popup and takes the reward; the day index taken, or -1 when it did not open.
    int CheckIn(bool twice = false) {
        // Open throws when ShouldOpen is false, so a refused day is answered here. The callback
        // writes to a local by reference, which works because Take or TakeDouble calls it before
        // this method returns.
        if (!popup->ShouldOpen()) return -1;
        int taken = -1;
        popup->Open([&](int day, bool isDouble) {
            taken = day;
            doubled = isDouble;
        });
        twice ? popup->TakeDouble() : popup->Take();
        return taken;
    }
    // The fallback of -1 cannot be mistaken for a stored count of 0, so a missing property shows
    // up as a failure.
    static int Count() { return TableService::GetIntProperty(CheckInRewardPopup::CountProperty, -1); }
    static std::string Date() { return TableService::GetStringProperty(CheckInRewardPopup::DateProperty, ""); }

    engine::test::TestWorld world;
    KesUtil::ServiceSdk::test::ServiceTestScope services;
    std::shared_ptr<engine::ScriptedClock> clock =
        std::make_shared<engine::ScriptedClock>(DateTime(2024, 3, 1, 12, 0, 0, DateTimeKind::Utc));
    // Shared with the recorder, whose ownership goes to the analytics in Launch; the fixture's own
    // pointer lets tests read the log, and a relaunch adds to the same one.
    std::shared_ptr<RecordingAnalyticsLib::Log> events = std::make_shared<RecordingAnalyticsLib::Log>();
    engine::Transform* canvas = test_canvas::MakeCanvas();
    CheckInRewardPopup* popup = nullptr;
    bool doubled = false;
};

} // namespace

TEST_F(CheckInRewardPopupTest, TheFirstCheckInIsDayOneAndTheRowShowsIt) {
    EXPECT_EQ(Date(), "19990101010001") << "set up from the default";
    EXPECT_EQ(Count(), 0);
    ASSERT_TRUE(popup->ShouldOpen());
    int taken = -1;
    popup->Open([&](int day, bool) { taken = day; });
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(Count(), 1) << "the check-in is recorded when the popup opens";
    // The date is stored as year, month, day, hour, minute and second in one run of digits:
    // 2024-03-01 12:00:00 becomes 20240301120000.
    EXPECT_EQ(Date(), "20240301120000");
    auto* first = popup->checkInRewardIcons[0].get();
    auto* second = popup->checkInRewardIcons[1].get();
    EXPECT_EQ(first->background->color, popup->todayColor);
    EXPECT_EQ(second->background->color, popup->normalColor);
    EXPECT_TRUE(first->check->activeSelf());
    EXPECT_FALSE(second->check->activeSelf());
    EXPECT_EQ(popup->todayRewardIcon->sprite, first->RewardIconImage()->sprite);
    // Day index 0 is filled with 100 * (0 / 3 + 1) = 100.
    EXPECT_EQ(popup->todayRewardText->text, "x100");
    EXPECT_EQ(first->dayText->text, "Day 1");
    EXPECT_FALSE(popup->ShouldOpen()) << "not twice on one day";
    EXPECT_THROW(popup->Open([](int, bool) {}), std::logic_error);
    EXPECT_EQ(Count(), 1) << "a refused opening changes nothing";

    // The second call arrives when the popup is already closed and must send no further event.
    popup->Take();
    popup->Take();
    EXPECT_EQ(taken, 0);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    ASSERT_EQ(events->events.size(), 1u) << "a reward is taken once";
    EXPECT_EQ(events->events[0].name, "check_in_reward");
    EventData sent = events->events[0].data;
    // Dropped so that the comparison covers exactly the two values asserted here.
    sent.Remove("RetryToSend");
    EXPECT_EQ(sent, (EventData{{"isDouble", false}, {"dayIndex", 0}}));
}

TEST_F(CheckInRewardPopupTest, YesterdayGoesOnAndAGapStartsAgainAtDayOne) {
    struct Case {
        int month, day, hour, minute;
        int taken;
    };
    // Calendar days count, not elapsed hours: 23:59 on March 1 and 00:01 on March 2 are two
    // minutes apart yet give indexes 0 and 1. An expected -1 means that the popup stayed closed.
    const Case days[] = {
        {3, 1, 23, 59, 0}, {3, 2, 0, 1, 1}, // just after midnight is the next day
        {3, 2, 18, 0, -1}, {3, 3, 9, 0, 2}, // a second opening on one day does not count
        {3, 5, 9, 0, 0},                    // a day skipped restarts the streak
        {3, 6, 9, 0, 1},   {4, 1, 9, 0, 0},
    };
    for (const Case& c : days) {
        At(c.month, c.day, c.hour, c.minute);
        EXPECT_EQ(CheckIn(), c.taken) << c.month << "/" << c.day << " " << c.hour << ":" << c.minute;
    }
    At(4, 2, 9, 0);
    EXPECT_EQ(CheckIn(true), 1);
    EXPECT_TRUE(doubled);
}

TEST_F(CheckInRewardPopupTest, TheSeventhDayEndsTheCycleAndItSurvivesARestart) {
    for (int day = 1; day <= 6; ++day) {
        At(3, day);
        EXPECT_EQ(CheckIn(), day - 1);
    }
    Relaunch();
    At(3, 7);
    EXPECT_EQ(CheckIn(), 6) << "the streak was stored";
    // Opening on the seventh day raised the count to 7; taking index 6, the last icon, put it back
    // to 0.
    EXPECT_EQ(Count(), 0) << "the last day's reward resets the count";
    At(3, 8);
    EXPECT_EQ(CheckIn(), 0) << "the next day is day 1 again";
}

TEST_F(CheckInRewardPopupTest, AStreakPastTheLastIconChecksEveryDayAndResetsOnTaking) {
    for (int day = 1; day <= 7; ++day) {
        At(3, day);
        ASSERT_TRUE(popup->ShouldOpen());
        popup->Open([](int, bool) {});
        // Hides the popup without taking, so the reset that belongs to Take does not happen and
        // the count reaches 7.
        popup->gameObject()->SetActive(false);
    }
    At(3, 8);
    int taken = -1;
    popup->Open([&](int day, bool) { taken = day; });
    EXPECT_EQ(Count(), 8);
    // The eighth opening has index 7 while the icons end at 6, so none matches today and the whole
    // row counts as past.
    for (const auto& icon : popup->checkInRewardIcons) {
        EXPECT_TRUE(icon->check->activeSelf());
        EXPECT_EQ(icon->background->color, popup->checkedColor) << "no icon is today";
    }
    popup->Take();
    EXPECT_EQ(taken, 7);
    EXPECT_EQ(Count(), 0);
}

TEST_F(CheckInRewardPopupTest, AClockSetBackOrAnUnreadableDateKeepsItClosed) {
    At(3, 10);
    EXPECT_EQ(CheckIn(), 0);
    At(3, 5);
    EXPECT_FALSE(popup->ShouldOpen()) << "the last check-in lies ahead";
    At(3, 10, 23, 0);
    EXPECT_FALSE(popup->ShouldOpen());
    At(3, 11);
    EXPECT_TRUE(popup->ShouldOpen());

    // The clock still stands on March 11, where the popup was just allowed to open, so only the
    // unreadable date can close it now.
    TableService::GetProperty(CheckInRewardPopup::DateProperty, nullptr)->SetAsString("yesterday");
    EXPECT_FALSE(popup->ShouldOpen());
}

TEST_F(CheckInRewardPopupTest, AnEmptyDoubleTextHidesTheDoubleButton) {
    // activeSelf reads the button's own flag, so it is true even though the popup around it is
    // still hidden.
    EXPECT_TRUE(popup->doubleButton->activeSelf());
    EXPECT_EQ(popup->doubleButtonText->text, "Take x2");
    // Setup can run again on the same popup, and the button follows the latest text.
    FillCheckInDays(*popup, "");
    EXPECT_FALSE(popup->doubleButton->activeSelf());
}

} // namespace Runtime_CheckInReward_CheckInRewardPopupTest
