#include "gameserver/ServerClock.h"

#include "engine/core/ScriptedClock.h"

#include <gtest/gtest.h>

namespace gameserver::test::gameserver_ServerClockTest {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

TEST(ServerClockTest, WeeksStartOnMondayAndSeasonsLastFourWeeks) {
    auto source = std::make_shared<engine::ScriptedClock>(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    const ServerClock clock(source, engine::TimeSpan(0));
    struct Case {
        DateTime utc;
        ServerClock::Period week;
        ServerClock::Period season;
    };
    const Case cases[] = {
        {DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc), {1, 1}, {1, 1}},
        {DateTime(2024, 1, 7, 23, 59, 59, DateTimeKind::Utc), {1, 7}, {1, 7}},
        {DateTime(2024, 1, 8, 0, 0, 0, DateTimeKind::Utc), {2, 1}, {1, 8}},
        {DateTime(2024, 1, 28, 12, 0, 0, DateTimeKind::Utc), {4, 7}, {1, 28}},
        {DateTime(2024, 1, 29, 0, 0, 0, DateTimeKind::Utc), {5, 1}, {2, 1}},
        {DateTime(2023, 12, 31, 0, 0, 0, DateTimeKind::Utc), {1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        source->Set(c.utc);
        const std::int64_t day = clock.Today();
        EXPECT_EQ(clock.Week(day).number, c.week.number) << c.utc.ToString();
        EXPECT_EQ(clock.Week(day).day, c.week.day) << c.utc.ToString();
        EXPECT_EQ(clock.Season(day).number, c.season.number) << c.utc.ToString();
        EXPECT_EQ(clock.Season(day).day, c.season.day) << c.utc.ToString();
    }
}

TEST(ServerClockTest, DaysChangeAtLocalMidnight) {
    auto source = std::make_shared<engine::ScriptedClock>(DateTime(2025, 3, 10, 14, 30, 0, DateTimeKind::Utc));
    const ServerClock seoul(source, engine::TimeSpan(9, 0, 0));
    const ServerClock utc(source, engine::TimeSpan(0));
    EXPECT_EQ(seoul.Today(), utc.Today()) << "23:30 in Seoul";
    EXPECT_EQ(seoul.LocalTimeText(source->UtcNow()), "2025-03-10 23:30:00");
    source->Advance(engine::TimeSpan(0, 30, 0));
    EXPECT_EQ(seoul.Today(), utc.Today() + 1) << "midnight in Seoul, not in UTC";
    EXPECT_EQ(ServerClock::DayText(seoul.Today()), "2025-03-11");
}

} // namespace
} // namespace gameserver::test::gameserver_ServerClockTest
