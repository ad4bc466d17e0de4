/*
 * Runs the countdown timer frame by frame in a test world, reads its minute and hour texts, and
 * takes it through a binary save and back under a scripted clock. The state followed throughout is
 * timeStart: 0 before a start or after a plain load, 1 while counting and 2 once the count has
 * ended. The save tests use a fixture that replaces the static clock settings and puts them back
 * afterwards.
 */
#include "common/SimpleTimeSet.h"
#include "common/BaseSave.h"
#include "common/TimeMgr.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/ScriptedClock.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace common_SimpleTimeSetTest {

namespace {

// Runs frames of the test world, ticking the timer once in each.
void RunFrames(engine::test::TestWorld& world, SimpleTimeSet& timer, int frames) {
    for (int i = 0; i < frames; ++i) {
        world.Step();
        timer.UpdateTimeCalcu();
    }
}

TEST(SimpleTimeSetTest, CountdownToZeroCallsEndOnceAndStops) {
    engine::test::TestWorld world;
    SimpleTimeSet timer;
    int starts = 0;
    int ends = 0;
    timer.SetCallbackStartTime([&] { ++starts; });
    timer.SetCallbackEndTime([&] { ++ends; });

    // A tick before any start must leave the timer idle.
    timer.UpdateTimeCalcu();
    EXPECT_EQ(timer.timeStart, 0);

    timer.StartTimeData(2);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(timer.timeStart, 1);
    // 400 frames are far more than the 120 that two seconds take at 60 frames a second, so the
    // ticks after the end would show a repeated callback.
    RunFrames(world, timer, 400);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(timer.timeStart, 2);
    EXPECT_EQ(timer.TotalTime(), 0);

    // A timer that has ended can be started again, and its callbacks are still attached.
    timer.StartTimeData(1);
    EXPECT_EQ(timer.timeStart, 1);
    RunFrames(world, timer, 200);
    EXPECT_EQ(ends, 2);
}

TEST(SimpleTimeSetTest, MinuteAndHourTexts) {
    struct Case {
        int first;
        int then;
        const char* minute;
        const char* hour;
    };
    // 3725 s is 1 h, 2 min and 5 s: the minute text drops the hour, so it equals the one for 125
    // s.
    const Case cases[] = {
        {125, 125, "02:05", "00:02:05"},
        {3725, 3725, "02:05", "01:02:05"},
        {59, 59, "00:59", "00:00:59"},
        // The minutes follow every start, also below a minute.
        {125, 30, "00:30", "00:00:30"},
    };
    for (const Case& c : cases) {
        SimpleTimeSet timer;
        timer.StartTimeData(c.first);
        timer.StartTimeData(c.then);
        EXPECT_EQ(timer.GetTimeMinute(), c.minute) << c.first << " then " << c.then;
        EXPECT_EQ(timer.GetTimeHour(), c.hour) << c.first << " then " << c.then;
    }
}

TEST(SimpleTimeSetTest, TicksRefreshTheMinutesAndKeepTheRestOfEachSecond) {
    engine::test::TestWorld world;
    SimpleTimeSet timer;
    timer.StartTimeData(125);
    int frames = 0;
    // From 125 down to 58 takes 67 s; the limit of 70 s of frames ends the loop if the timer
    // stalls.
    while (timer.TotalTime() > 58 && frames < 70 * 60) {
        RunFrames(world, timer, 1);
        ++frames;
    }
    // 67 s of frames, give or take the rounding of one frame: the seconds do not drift.
    EXPECT_NEAR(frames, 67 * 60, 1);
    EXPECT_EQ(timer.m, 0);
    EXPECT_EQ(timer.GetTimeMinute(), "00:58");

    // A long frame of 1.25 s takes one second off and keeps the quarter for the next.
    SimpleTimeSet slow;
    slow.StartTimeData(10);
    slow.timeDelay = 1.25f;
    // With a step of zero the frame adds no time of its own, so only the preset 1.25 s counts:
    // 1.25 - 1 leaves 0.25.
    world.engine().SetFixedStep(0.0f);
    world.Step();
    slow.UpdateTimeCalcu();
    EXPECT_EQ(slow.TotalTime(), 9);
    EXPECT_FLOAT_EQ(slow.timeDelay, 0.25f);
}

class SimpleTimeSetSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::SetLocalOffset(engine::TimeSpan::FromHours(9));
        // Members are built before SetUp runs, so the scripted clock already exists here.
        engine::Clock::SetSource(clock);
    }
    // Source and offset are static, so they would carry over into later tests if they were not
    // reset.
    void TearDown() override {
        engine::Clock::ResetSource();
        engine::Clock::ResetLocalOffset();
    }

    std::shared_ptr<engine::ScriptedClock> clock =
        std::make_shared<engine::ScriptedClock>(engine::DateTime(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc));
    engine::test::TestWorld world;
};

TEST_F(SimpleTimeSetSaveTest, SaveThenLoadAfterRestart) {
    const std::int64_t moment = engine::Clock::Now().ToBinary();
    {
        SimpleTimeSet timer;
        timer.StartTimeData(TimeType::Offline, 3, 300);
        timer.NowSaveTime();
        EXPECT_EQ(timer.saveCurrentTime, moment);
    }
    // The key is the type's name, the index and "TypeTime"; the value is the moment and the total,
    // each followed by an underscore.
    EXPECT_EQ(BaseSave::LoadBinary<std::string>("Offline3TypeTime"), std::to_string(moment) + "_300_");

    clock->Advance(engine::TimeSpan::FromMinutes(10));
    SimpleTimeSet restarted;
    // Type and index make up the save key, so both must be set before LoadTime.
    restarted.timeType = TimeType::Offline;
    restarted.timeIndex = 3;
    restarted.LoadTime();
    // Ten minutes have passed, yet the load returns the 300 as saved: it neither subtracts the
    // time away nor starts the count.
    EXPECT_EQ(restarted.TotalTime(), 300);
    EXPECT_EQ(restarted.saveCurrentTime, moment);
    EXPECT_EQ(restarted.timeStart, 0);
}

TEST_F(SimpleTimeSetSaveTest, MissingOrDamagedSaveLeavesTheTimerUnchanged) {
    SimpleTimeSet timer;
    timer.StartTimeData(TimeType::Energy, 0, 42);
    timer.LoadTime();
    EXPECT_EQ(timer.TotalTime(), 42);

    // The second text has a readable moment and only a bad total, so saveCurrentTime staying 0
    // shows that nothing is taken over unless both parts can be read.
    for (const char* damaged : {"garbage", "638400000000000000_ten_", "_300_"}) {
        BaseSave::SaveBinary("Energy0TypeTime", std::string(damaged));
        engine::LogCapture log;
        timer.LoadTime();
        EXPECT_TRUE(log.Contains("Energy0TypeTime")) << damaged;
        EXPECT_EQ(timer.TotalTime(), 42) << damaged;
        EXPECT_EQ(timer.saveCurrentTime, 0) << damaged;
    }
}

TEST(TimeMgrTest, HoldsTenTimersAndNoOfflineTime) {
    TimeMgr& mgr = TimeMgr::Instance();
    EXPECT_EQ(mgr.offlineTime, -1);
    ASSERT_EQ(mgr.SimpleTimes().size(), 10u);
    for (const SimpleTimeSet& timer : mgr.SimpleTimes()) EXPECT_EQ(timer.timeStart, 0);
}

} // namespace

} // namespace common_SimpleTimeSetTest
