// Battle, level and chapter passes of a season.
#include "TestServer.h"

#include <gtest/gtest.h>

namespace gameserver::test::gameserver_PassTest {
namespace {

using T = NetWorkURLType;

// Asks the server for its current season instead of hard-coding a number, so the tests can also
// build the neighbouring seasons, season - 1 and season + 1, from it.
int Season(const TestServer& test, const std::string& token) {
    return test.Call(T::Get_EventData, {}, token).body.GetInt("seasonN");
}

// Purchases add up: the server keeps each flag once set, for the season it was bought in, and
// takes purchases for the current season only. The level pass part checks that one flag out of ten
// reaches the right tab and track.
TEST(PassTest, APassBoughtStaysBoughtForItsSeason) {
    TestServer test;
    const std::string token = test.Guest();
    const int season = Season(test, token);
    EXPECT_TRUE(test.Call(T::POST_UseBattlePass, {season, true, false}, token).Ok());
    // The second push sends the first flag as false, yet the reply must show both as owned. The
    // server therefore merges a push into what it holds and answers with the merged state, not
    // with an echo of the request.
    const engine::Json owned = test.Call(T::POST_UseBattlePass, {season, false, true}, token).body;
    EXPECT_TRUE(owned.GetBool("isBattlePass0")) << "a false in the whole set gives nothing back";
    EXPECT_TRUE(owned.GetBool("isBattlePass1"));
    EXPECT_EQ(test.Call(T::POST_UseBattlePass, {season + 1, true, true}, token).statusCode, 403);
    EXPECT_EQ(test.Call(T::POST_UseBattlePass, {season - 1, true, true}, token).statusCode, 403);
    // Neither the purchase of the current season nor the refused one just above may show up in the
    // season before.
    EXPECT_FALSE(test.Call(T::POST_BattlePass, {season - 1}, token).body.GetBool("isBattlePass0"));

    // After the season come ten flags, the five tabs of paid track 1 and then the five of paid
    // track 2. Flag 7 is 5 + 2, so it is tab 2 of track 2 and reads back as isGrowPass2_2, while
    // tab 2 of track 1 stays false.
    std::vector<RequestValue> grow{season};
    for (int i = 0; i < 10; ++i)
        grow.emplace_back(i == 7);
    const engine::Json level = test.Call(T::Post_GrowPass, grow, token).body;
    EXPECT_TRUE(level.GetBool("isGrowPass2_2"));
    EXPECT_FALSE(level.GetBool("isGrowPass1_2"));

    // Twenty-eight days carry the server's clock into the next season. Both records are then read:
    // the new season starts without a pass, and the old one must still show its purchase.
    test.clock().Advance(engine::TimeSpan(28, 0, 0, 0));
    EXPECT_FALSE(test.Call(T::POST_BattlePass, {season + 1}, token).body.GetBool("isBattlePass0"))
        << "a new season, a new pass";
    EXPECT_TRUE(test.Call(T::POST_BattlePass, {season}, token).body.GetBool("isBattlePass0"));
}

// All rows run on one account that bought paid track 1 only, so what an accepted row stored is the
// base for the rows after it. Reordering them can change the expected statuses.
TEST(PassTest, ClaimedTiersOnlyGrowStayInTheTableAndNeedTheTrackBought) {
    TestServer test;
    const std::string token = test.Guest();
    const int season = Season(test, token);
    ASSERT_TRUE(test.Call(T::POST_UseBattlePass, {season, true, false}, token).Ok());
    struct Case {
        const char* what;
        // Scores and claimed tiers of paid 1, paid 2 and the free track.
        int exp1, exp2, count1, count2, expFree, countFree;
        int status;
    };
    // The first row stores three claimed tiers on paid 1 and on the free track. That is why a
    // later count of 2 on paid 1 is refused as a step back, and why the refused rows otherwise
    // repeat the count 3: each breaks one rule only. The tables end at 30, so 31 is refused and 30
    // is accepted.
    const Case cases[] = {
        {"free and bought tracks", 40, 40, 3, 0, 40, 3, 200},
        {"an unbought track", 40, 40, 3, 1, 40, 3, 403},
        {"fewer tiers than claimed", 50, 50, 2, 0, 50, 3, 403},
        {"past the table's thirty tiers", 50, 50, 3, 0, 50, 31, 403},
        {"a negative score", -1, 50, 3, 0, 50, 3, 403},
        {"all thirty", 900, 900, 30, 0, 900, 30, 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test.Call(T::POST_UseBattlePassInfo,
                            {season, c.exp1, c.exp2, c.count1, c.count2, c.expFree, c.countFree}, token)
                      .statusCode,
                  c.status)
            << c.what;
    // These are the values of the last accepted row. rewardCount0 belongs to paid 1 and
    // rewardCount1 to paid 2, which keeps its 0 because that track was never bought, although a
    // score of 900 was accepted for it.
    const engine::Json info = test.Call(T::POST_BattlePassInfo, {season}, token).body;
    EXPECT_EQ(info.GetInt("rewardCountFree"), 30);
    EXPECT_EQ(info.GetInt("rewardCount0"), 30);
    EXPECT_EQ(info.GetInt("rewardCount1"), 0);
    EXPECT_EQ(info.GetInt("battlePassExp0"), 900);
}

// Gives the free track a different score on each tab, so that a value stored under the wrong tab
// would show.
TEST(PassTest, TheChapterPassKeepsEachOfItsTracks) {
    TestServer test;
    const std::string token = test.Guest();
    const int season = Season(test, token);
    // The 24 values are six groups of four tabs. Values 17 to 20 are the free track's scores, 170,
    // 180, 190 and 200, and 21 to 24 its claimed counts, 1 each. The first sixteen stay 0, which
    // matters for the paid counts among them: no paid track is bought here, so a claim on one
    // would be refused.
    std::vector<RequestValue> info{season};
    for (int i = 1; i <= 24; ++i)
        info.emplace_back(i >= 17 && i <= 20 ? 10 * i : (i >= 21 ? 1 : 0));
    ASSERT_TRUE(test.Call(T::Post_SetChapterPassInfo, info, token).Ok());
    const engine::Json stored = test.Call(T::Post_GetChapterPassInfo, {season}, token).body;
    EXPECT_EQ(stored.GetInt("chapterPassExpFree0"), 170);
    EXPECT_EQ(stored.GetInt("chapterPassExpFree3"), 200);
    EXPECT_EQ(stored.GetInt("rewardCountFree2"), 1);
    EXPECT_EQ(stored.GetInt("rewardCount1_0"), 0);
}

// The game keeps one claimed count per track of the level and chapter passes over all their tabs,
// in the tab-0 values, and a paid track owned on any tab claims over the whole table.
TEST(PassTest, APaidTrackOfATabbedPassBoughtOnAnyTabClaimsInTheTabZeroValues) {
    // One account goes through both passes. For each pass the first row claims on a track without
    // a purchase and expects 403, the second buys a single tab of the other track and claims
    // there.
    TestServer test;
    const std::string token = test.Guest();
    const int season = Season(test, token);
    const struct Case {
        const char* what;
        NetWorkURLType buy, push, info;
        int tabs;
        // The flag bought (-1: none), the paid track claimed in the push and its count.
        int bought, track, count;
        int status;
    } cases[] = {
        {"chapter paid 2, not bought on any tab", T::Post_SetChapterPass, T::Post_SetChapterPassInfo,
         T::Post_GetChapterPassInfo, 4, -1, 2, 1, 403},
        {"chapter paid 1 of tab 2", T::Post_SetChapterPass, T::Post_SetChapterPassInfo, T::Post_GetChapterPassInfo, 4,
         2, 1, 23, 200},
        {"level paid 1, not bought on any tab", T::Post_GrowPass, T::Post_SetGrowPassInfo, T::Post_GetGrowPassInfo, 5,
         -1, 1, 2, 403},
        {"level paid 2 of tab 3", T::Post_GrowPass, T::Post_SetGrowPassInfo, T::Post_GetGrowPassInfo, 5, 8, 2, 35, 200},
    };
    for (const Case& c : cases) {
        if (c.bought >= 0) {
            // The flags are all tabs of paid 1 followed by all tabs of paid 2, so the index is tab
            // for the first track and tabs + tab for the second. The chapter row's 2 is tab 2 of
            // paid 1; the level row's 8 is 5 + 3, tab 3 of paid 2.
            std::vector<RequestValue> flags{season};
            for (int flag = 0; flag < 2 * c.tabs; ++flag)
                flags.emplace_back(flag == c.bought);
            ASSERT_TRUE(test.Call(c.buy, flags, token).Ok()) << c.what;
        }
        // The season, then six groups of one value per tab: the level twice, the paid-1 and paid-2
        // counts, the level, the free count; only the tab-0 values filled.
        const std::array<int, 6> tab0{c.count, c.count, c.track == 1 ? c.count : 0, c.track == 2 ? c.count : 0,
                                      c.count, c.count};
        // For the chapter row with count 23 on paid 1 this gives 24 values after the season: 23 at
        // positions 1, 5, 9, 17 and 21, and 0 elsewhere, also at 13, where the count of the
        // unbought paid 2 begins.
        std::vector<RequestValue> push{season};
        for (int value : tab0)
            for (int tab = 0; tab < c.tabs; ++tab)
                push.emplace_back(tab == 0 ? value : 0);
        EXPECT_EQ(test.Call(c.push, push, token).statusCode, c.status) << c.what;
        // A refused push stored nothing to read back.
        if (c.status != 200) continue;
        const engine::Json stored = test.Call(c.info, {season}, token).body;
        // The key is made from the track and tab 0, for example rewardCount1_0, even though the
        // purchase was made on tab 2 or 3.
        EXPECT_EQ(stored.GetInt("rewardCount" + std::to_string(c.track) + "_0"), c.count) << c.what;
        EXPECT_EQ(stored.GetInt("rewardCountFree0"), c.count) << c.what;
    }
}

} // namespace
} // namespace gameserver::test::gameserver_PassTest
