/*
 * Checks the time measuring of the performance checker with exact numbers instead of real waiting.
 * The stopwatch takes its readings from the fixture's `now`, so a test starts a measurement, adds
 * to `now` and expects precisely that difference back. The last test uses the engine clock
 * instead, which has its own source and local offset.
 */
#include "Runtime/PerformanceChecker/PerformanceChecker.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/ScriptedClock.h"

#include <gtest/gtest.h>

namespace Runtime_PerformanceChecker_PerformanceCheckerTest {

using engine::LogCapture;
using engine::LogType;
using KesUtil::PerformanceChecker::PerformanceChecker;
using KesUtil::PerformanceChecker::Stopwatch;

namespace {

// A checker whose stopwatch reads a clock the test moves by hand.
class PerformanceCheckerTest : public testing::Test {
protected:
    // The checker comes from Instance() and is not owned here, so the fixture gives it a new
    // stopwatch that reads this fixture's `now`.
    PerformanceCheckerTest() {
        engine::Debug::SetEcho(false);
        checker->stopwatch = std::make_unique<Stopwatch>([this] { return now; });
    }
    ~PerformanceCheckerTest() override { engine::Debug::SetEcho(true); }

    int64_t now = 1000;
    PerformanceChecker* checker = PerformanceChecker::Instance();
};

} // namespace

// The clock moves inside the measured function: 4 calls of 5 give 20.
TEST_F(PerformanceCheckerTest, SpeedTestCallsTheFunctionLoopTimes) {
    int calls = 0;
    EXPECT_EQ(checker->SpeedTest(
                  [&] {
                      ++calls;
                      now += 5;
                  },
                  4),
              20);
    EXPECT_EQ(calls, 4);
}

// The 50 that passed since StartTimeCheck must not show up: with no calls the result is 0, because
// SpeedTest restarts the stopwatch first.
TEST_F(PerformanceCheckerTest, SpeedTestWithZeroLoopsStillRestarts) {
    checker->StartTimeCheck();
    now += 50;
    int calls = 0;
    EXPECT_EQ(checker->SpeedTest([&] { ++calls; }, 0), 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(PerformanceCheckerTest, NamedSpeedTestLogsAWarning) {
    LogCapture log;
    checker->SpeedTest(
        "sort", [&] { now += 7; }, 3);
    EXPECT_EQ(log.Count(LogType::Warning, "[PerformanceChecker] Time:21 / sort"), 1);
}

TEST_F(PerformanceCheckerTest, PrintTimeCheckLogsLapTimes) {
    LogCapture log;
    checker->StartTimeCheck();
    now += 30;
    checker->PrintTimeCheck("load");
    now += 12;
    // Printing also starts the next lap, so this line reads 12 and not 30 + 12 = 42.
    checker->PrintTimeCheck("draw");
    EXPECT_EQ(log.Count(LogType::Log, "[PerformanceCheck] Time:30 / load"), 1);
    EXPECT_EQ(log.Count(LogType::Log, "[PerformanceCheck] Time:12 / draw"), 1);
}

TEST_F(PerformanceCheckerTest, StopTimeCheckReturnsTheLastRun) {
    EXPECT_EQ(checker->StopTimeCheck(), 0);
    checker->StartTimeCheck();
    now += 9;
    EXPECT_EQ(checker->StopTimeCheck(), 9);
    // Time that passes after a stop is not added to the finished run.
    now += 100;
    EXPECT_EQ(checker->StopTimeCheck(), 9);
}

TEST_F(PerformanceCheckerTest, CurrentTimeIsTheLocalTimeOfDay) {
    // 23:05:09 UTC plus 9 hours is 32:05:09, which wraps to 08:05:09 on the next day.
    engine::Clock::SetSource(
        std::make_shared<engine::ScriptedClock>(engine::DateTime(2026, 3, 1, 23, 5, 9, engine::DateTimeKind::Utc)));
    engine::Clock::SetLocalOffset(engine::TimeSpan::FromHours(9));
    EXPECT_EQ(checker->GetCurrnetTimeString(), "08:05:09");
    // Offset and source are set on the engine's Clock, not on the fixture, so they are put back
    // for the tests that follow.
    engine::Clock::ResetLocalOffset();
    engine::Clock::ResetSource();
}

} // namespace Runtime_PerformanceChecker_PerformanceCheckerTest
