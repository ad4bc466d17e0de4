// Energy, balances and the daily dungeon entries.
#include "TestServer.h"

#include <gtest/gtest.h>

namespace gameserver::test::gameserver_GoodsTest {
namespace {

using T = NetWorkURLType;

TEST(GoodsTest, EnergyRecordsWhenItWasLastUsed) {
    TestServer test;
    const std::string token = test.Guest();
    // The test clock starts at 2025-03-10 09:00:00: the 12 minutes 34 seconds added here give the
    // 09:12:34 expected below, so the usage time must come from this clock and not from the
    // machine's.
    test.clock().Advance(engine::TimeSpan(0, 12, 34));
    const engine::Json energy = test.Call(T::POST_UseEnergy, {26}, token).body;
    EXPECT_EQ(energy.GetInt("nowEnergy"), 26);
    EXPECT_EQ(*energy.GetString("usageTime"), "2025-03-10 09:12:34");
    EXPECT_EQ(test.Call(T::POST_UseEnergy, {-1}, token).statusCode, 403);
    EXPECT_EQ(test.Call(T::POST_UseEnergy, {1'000'001}, token).statusCode, 403);
    // Neither refused call may change anything: the 26 stored before them is still there.
    EXPECT_EQ(test.Call(T::Get_Energy, {}, token).body.GetInt("nowEnergy"), 26);
}

TEST(GoodsTest, BalancesTakeAnyTotalInTheirRange) {
    TestServer test;
    const std::string token = test.Guest();
    struct Case {
        std::vector<std::int32_t> totals;
        int status;
    };
    // The order matters, since the read after the loop expects what the last accepted row left
    // behind. The bound is tried from both sides, 1'000'000'000 accepted and one more refused, and
    // a single negative total refuses the whole row.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, 200},
        {{500000, 999, 10, 10, 10, 10}, 200},
        {{1, 2, 3, -4, 5, 6}, 403},
        {{1'000'000'000, 0, 0, 0, 0, 0}, 200},
        {{1'000'000'001, 0, 0, 0, 0, 0}, 403},
    };
    for (const Case& c : cases) {
        std::vector<RequestValue> values(c.totals.begin(), c.totals.end());
        EXPECT_EQ(test.Call(T::POST_UnitExpAndTickets, values, token).statusCode, c.status);
    }
    const engine::Json scrolls = test.Call(T::Get_ExpAndTickets, {}, token).body;
    // The fourth row set this total, so the refused fifth row wrote nothing.
    EXPECT_EQ(scrolls.GetInt("nScroll"), 1'000'000'000);
    EXPECT_EQ(scrolls.GetInt("gTicket3"), 0);
}

TEST(GoodsTest, DungeonEntriesCountForTheirDay) {
    TestServer test;
    const std::string token = test.Guest();
    // The flags count from zero: the one true value, in the second place, is an entry for
    // dungeonTicket1.
    const std::vector<RequestValue> weekly{false, true, false, false, false};
    test.Call(T::POST_UseDungeonTiket, weekly, token);
    const engine::Json used = test.Call(T::POST_UseDungeonTiket, weekly, token).body;
    EXPECT_EQ(used.GetObject("dungeonTicket1").GetInt("useCount"), 2);
    EXPECT_EQ(*used.GetObject("dungeonTicket1").GetString("useTime"), "2025-03-10");
    EXPECT_EQ(used.GetObject("dungeonTicket0").GetInt("useCount"), 0);
    EXPECT_EQ(*used.GetObject("dungeonTicket0").GetString("useTime"), "");

    // Moving the clock by exactly one day changes only the date. The old count of 2 then reads as
    // 0 before anything new is posted, and the next entry counts from there to 1, not to 3.
    test.clock().Advance(engine::TimeSpan(1, 0, 0, 0));
    const engine::Json nextDay = test.Call(T::Get_DungeonTiket, {}, token).body;
    EXPECT_EQ(nextDay.GetObject("dungeonTicket1").GetInt("useCount"), 0);
    const engine::Json entered = test.Call(T::POST_UseDungeonTiket, weekly, token).body;
    EXPECT_EQ(entered.GetObject("dungeonTicket1").GetInt("useCount"), 1);
    EXPECT_EQ(*entered.GetObject("dungeonTicket1").GetString("useTime"), "2025-03-11");
}

TEST(GoodsTest, ExperienceRaisesTheLevelByTheGamesOwnRule) {
    TestServer test;
    const std::string token = test.Guest();
    // Level 1 takes 72, level 2 takes 86: 100 experience is level 2 with 28, 158 more reach level 3.
    engine::Json level = test.Call(T::POST_UserLevelAndExpProcess, {100}, token).body;
    EXPECT_EQ(level.GetInt("level"), 2);
    EXPECT_EQ(level.GetInt("exp"), 28);
    // The 28 left over from the first call and these 58 make exactly the 86 that level 2 takes, so
    // the level rises and nothing remains.
    level = test.Call(T::POST_UserLevelAndExpProcess, {58}, token).body;
    EXPECT_EQ(level.GetInt("level"), 3);
    EXPECT_EQ(level.GetInt("exp"), 0);
    EXPECT_EQ(test.Call(T::Get_Energy, {}, token).body.GetInt("maxEnergy"), 33);
    EXPECT_EQ(test.Call(T::POST_UserLevelAndExpProcess, {-5}, token).statusCode, 403);
    // A gain this large checks only the bounds: the level still rises, but never past 90.
    level = test.Call(T::POST_UserLevelAndExpProcess, {10'000'000}, token).body;
    EXPECT_GT(level.GetInt("level"), 3);
    EXPECT_LE(level.GetInt("level"), 90);
}

} // namespace
} // namespace gameserver::test::gameserver_GoodsTest
