/*
 * Puts a scripted source and a fixed offset behind the static Clock, and checks that UtcNow
 * follows the script while Now adds the offset.
 */
#include "engine/core/Clock.h"
#include "engine/core/ScriptedClock.h"

#include <gtest/gtest.h>

namespace engine_core_ClockTest {

using namespace engine;

TEST(Clock, ScriptedClockDrivesNowAndUtcNow) {
    auto clock = std::make_shared<ScriptedClock>(DateTime(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc));
    Clock::SetSource(clock);
    Clock::SetLocalOffset(TimeSpan(2, 0, 0));
    EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 5, 1, 12, 0, 0));
    EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Clock::Now(), DateTime(2024, 5, 1, 14, 0, 0));
    EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
    // Ninety seconds after 12:00:00 is 12:01:30; the clock moves only when the script moves it.
    clock->Advance(TimeSpan::FromSeconds(90));
    EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 5, 1, 12, 1, 30));
    clock->Set(DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind::Local)); // a local instant, taken as UTC 22:00 before
    EXPECT_EQ(Clock::UtcNow(), DateTime(2029, 12, 31, 22, 0, 0));
    // Source and offset are shared by the whole program, so both are put back for later tests.
    Clock::ResetSource();
    Clock::ResetLocalOffset();
    EXPECT_GE(Clock::UtcNow().Year(), 2024);
}

} // namespace engine_core_ClockTest
