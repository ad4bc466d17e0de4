// Campaign progress, dungeon records, rankings, bonus heroes and story progress.
#include "TestServer.h"

#include <gtest/gtest.h>

#include <set>

namespace gameserver::test::gameserver_DungeonTest {
namespace {

using T = NetWorkURLType;

// Record requests name the season or week they belong to, so the tests ask the server for the
// current numbers and do not assume any.
struct Week {
    int season;
    int week;
};

// The numbers are a snapshot. After a test advances the clock, they still name the old period,
// which the endless record test relies on.
Week Now(const TestServer& test, const std::string& token) {
    const engine::Json event = test.Call(T::Get_EventData, {}, token).body;
    return {event.GetInt("seasonN"), event.GetInt("weeklyN")};
}

// Twenty players are more than the eleven rows of a window, so the window can be seen at the top,
// in the middle and at the bottom of the ranking.
TEST(DungeonTest, RankingsShowTheTopThreeAndElevenRowsAroundThePlayer) {
    TestServer test;
    std::vector<std::string> players;
    for (int i = 0; i < 20; ++i) {
        players.push_back(test.Guest());
        ASSERT_TRUE(test.Call(T::POST_SetNickName, {"P" + std::to_string(i)}, players.back()).Ok());
    }
    const Week now = Now(test, players[0]);
    // Player i scores 100 * (i + 1): P19 leads, P0 is last. P5 and P6 score the same; P6 was first.
    for (int i = 19; i >= 0; --i) {
        // P5 would score 600 by the formula and gets the 700 of P6 instead. The loop runs
        // downwards, so P6 pushes before P5.
        const int score = i == 5 ? 700 : 100 * (i + 1);
        ASSERT_TRUE(test.Call(T::POST_UseWeeklyDungeonInfo, {now.week, score, 0, 0, false},
                              players[static_cast<std::size_t>(i)])
                        .Ok());
        // A second between pushes gives every record its own time, without which the tie between
        // P6 and P5 would have no defined order.
        test.clock().Advance(engine::TimeSpan(0, 0, 1));
    }

    struct Case {
        int player;
        // Rank of the first "myRank" row and the player's own position among the eleven.
        int firstRank;
        int ownRow;
    };
    // Player i has rank 20 - i. P10 has rank 10 and sits in the middle of ranks 5 to 15. P17 has
    // rank 3, but the window cannot start before rank 1, so the player is at index 2. P2 has rank
    // 18 and the window stops at rank 20, so it starts at 10 and the player is at index 8.
    const Case cases[] = {{19, 1, 0}, {17, 1, 2}, {10, 5, 5}, {2, 10, 8}, {0, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE("player " + std::to_string(c.player));
        const TestServer::Reply rank = test.Call(T::Get_GetWeeklyRank, {}, players[static_cast<std::size_t>(c.player)]);
        ASSERT_TRUE(rank.Ok());
        // The top three do not depend on who asks, so the same rows are expected in every case.
        const engine::Json top = rank.body.GetArray("topRank");
        ASSERT_EQ(top.Size(), 3u);
        EXPECT_EQ(*top.At(0).GetString("nickName"), "P19");
        EXPECT_EQ(top.At(0).GetInt("rank"), 1);
        EXPECT_EQ(top.At(0).GetInt("weeklyScore"), 2000);
        EXPECT_EQ(*top.At(2).GetString("nickName"), "P17");
        const engine::Json around = rank.body.GetArray("myRank");
        ASSERT_EQ(around.Size(), 11u);
        EXPECT_EQ(around.At(0).GetInt("rank"), c.firstRank);
        EXPECT_EQ(*around.At(static_cast<std::size_t>(c.ownRow)).GetString("nickName"), "P" + std::to_string(c.player));
        // Equal neighbours are allowed because P6 and P5 share a score.
        for (std::size_t i = 1; i < 11; ++i)
            EXPECT_GE(around.At(i - 1).GetInt("weeklyScore"), around.At(i).GetInt("weeklyScore"));
    }
    // P6 has rank 14, so the window covers ranks 9 to 19 and P5 at rank 15 is in it, one row
    // further down.
    const engine::Json tie = test.Call(T::Get_GetWeeklyRank, {}, players[6]).body.GetArray("myRank");
    for (std::size_t i = 0; i < 11; ++i)
        if (*tie.At(i).GetString("nickName") == "P6") {
            EXPECT_EQ(*tie.At(i + 1).GetString("nickName"), "P5") << "earlier first";
        }
}

// Both lists keep their fixed sizes of three and eleven when only two players have a record. A
// score of -1 marks a row without a player.
TEST(DungeonTest, ASmallRankingIsFilledUpWithEmptyRows) {
    TestServer test;
    const std::string first = test.Guest();
    const std::string second = test.Guest();
    const Week now = Now(test, first);
    ASSERT_TRUE(test.Call(T::POST_UseEndlessDungeonInfo, {now.week, 300}, first).Ok());
    ASSERT_TRUE(test.Call(T::POST_UseEndlessDungeonInfo, {now.week, 500}, second).Ok());
    const engine::Json rank = test.Call(T::Get_EndleesRank, {}, first).body;
    const engine::Json top = rank.GetArray("topRank");
    ASSERT_EQ(top.Size(), 3u);
    EXPECT_EQ(top.At(0).GetInt("endressScore"), 500);
    EXPECT_EQ(top.At(1).GetInt("endressScore"), 300);
    EXPECT_EQ(top.At(2).GetInt("endressScore"), -1) << "filled rows first, the rest empty";
    const engine::Json around = rank.GetArray("myRank");
    ASSERT_EQ(around.Size(), 11u);
    // The caller has 300 points against 500, so the player's own row is the second, at index 1.
    // The nine rows after it are empty.
    EXPECT_EQ(around.At(1).GetInt("rank"), 2);
    for (std::size_t i = 2; i < 11; ++i)
        EXPECT_EQ(around.At(i).GetInt("endressScore"), -1);

    // Nobody has pushed a season score, so even the caller's own row is missing and all eleven are
    // empty.
    const TestServer::Reply none = test.Call(T::Get_GetSeasonRank, {}, first);
    for (std::size_t i = 0; i < 11; ++i)
        EXPECT_EQ(none.body.GetArray("myRank").At(i).GetInt("seasonScore"), -1);
}

// A lower score is accepted with 200 but does not replace the best one; the reply carries the
// stored score and not the pushed one.
TEST(DungeonTest, TheEndlessRecordKeepsTheWeeksBestAndANewWeekStartsAfresh) {
    TestServer test;
    const std::string token = test.Guest();
    const Week now = Now(test, token);
    EXPECT_EQ(test.Call(T::POST_UseEndlessDungeonInfo, {now.week, 900}, token).body.GetInt("score"), 900);
    EXPECT_EQ(test.Call(T::POST_UseEndlessDungeonInfo, {now.week, 0}, token).body.GetInt("score"), 900)
        << "the login's zero after a guest login leaves the best";
    EXPECT_EQ(test.Call(T::POST_EndlessDungeonInfo, {now.week}, token).body.GetInt("score"), 900);

    // Exactly seven days lead into the next week whatever weekday the test clock shows. From here
    // on now.week is last week.
    test.clock().Advance(engine::TimeSpan(7, 0, 0, 0));
    EXPECT_EQ(test.Call(T::POST_UseEndlessDungeonInfo, {now.week, 1000}, token).statusCode, 403)
        << "last week's record takes no more changes";
    // Last week's record can still be read though not changed, the new week starts at 0, and a
    // week that has not begun is refused even for reading.
    EXPECT_EQ(test.Call(T::POST_EndlessDungeonInfo, {now.week + 1}, token).body.GetInt("score"), 0);
    EXPECT_EQ(test.Call(T::POST_EndlessDungeonInfo, {now.week}, token).body.GetInt("score"), 900);
    EXPECT_EQ(test.Call(T::POST_EndlessDungeonInfo, {now.week + 2}, token).statusCode, 403) << "a week to come";
}

// The cases form one sequence on one account: each push is judged against the record the accepted
// pushes before it left behind.
TEST(DungeonTest, DungeonRewardRowsOnlyGrowAndPassRowsNeedThePass) {
    TestServer test;
    const std::string token = test.Guest();
    const int season = Now(test, token).season;
    struct Case {
        const char* what;
        int score, count, count2;
        bool pass;
        int status;
    };
    // The claimed rows go from 3 and 0 to 4 and 2, then to 4 and 3. Pass rows are refused until a
    // push carries the pass flag, and afterwards they are accepted with the flag false. Going from
    // 3 free rows to 2 is refused, and so are 21.
    const Case cases[] = {
        {"free rows", 5000, 3, 0, false, 200},
        {"pass rows without the pass", 5000, 3, 2, false, 403},
        {"fewer free rows than claimed", 5000, 2, 0, false, 403},
        {"the pass bought with its rows", 6000, 4, 2, true, 200},
        {"the pass stays bought", 6000, 4, 3, false, 200},
        {"more rows than the track has", 6000, 21, 3, false, 403},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TestServer::Reply reply =
            test.Call(T::POST_UseSeasonDungeonInfo, {season, c.score, c.count, c.count2, c.pass}, token);
        EXPECT_EQ(reply.statusCode, c.status) << reply.text;
    }
    // The record equals the last accepted push, with 4 and 3 rows. The refused 21 must not have
    // left a partial change.
    const engine::Json record = test.Call(T::Post_SeasonDungeonInfo, {season}, token).body;
    EXPECT_EQ(record.GetInt("score"), 6000);
    EXPECT_EQ(record.GetInt("rewardCount"), 4);
    EXPECT_EQ(record.GetInt("rewardCount2"), 3);
    EXPECT_TRUE(record.GetBool("seasonPass"));
}

TEST(DungeonTest, CampaignAndStoryProgressOnlyMoveForward) {
    TestServer test;
    const std::string token = test.Guest();
    // A push of true moves the stage on by one, and a push of false returns the stage unchanged.
    EXPECT_EQ(test.Call(T::POST_ClearMainStageInfo, {true}, token).body.GetInt("nowStage"), 1);
    EXPECT_EQ(test.Call(T::POST_ClearMainStageInfo, {false}, token).body.GetInt("nowStage"), 1);

    struct Case {
        const char* key;
        int stage;
        int status;
    };
    // A story may skip ahead, as from 1 to 3, but not go back to 2. Stage 11 and keys outside the
    // known set are refused, including one written like a path.
    const Case cases[] = {
        {"ip_1", 1, 200}, {"ip_1", 3, 200}, {"ip_1", 2, 403}, {"ip_1", 11, 403}, {"ip_4", 1, 403}, {"../ip_1", 1, 403},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test.Call(T::POST_UseIPDungeonInfo, {std::string(c.key), c.stage}, token).statusCode, c.status)
            << c.key << " " << c.stage;
    // The refused pushes left ip_1 at 3, and a story never played is listed with 0.
    const engine::Json stories = test.Call(T::Get_IPDungeonInfo, {}, token).body.GetObject("ipDungeons");
    EXPECT_EQ(stories.GetInt("ip_1"), 3);
    EXPECT_EQ(stories.GetInt("ip_0"), 0);
    EXPECT_EQ(test.Call(T::Get_DestinyDungeonInfo, {}, token).body.GetObject("destinyDungeons").Size(), 4u);
}

TEST(DungeonTest, BonusHeroesAreTheSameForEveryoneAndChangeWithThePeriod) {
    TestServer test;
    const std::string first = test.Guest();
    const std::string second = test.Guest();
    // The whole reply is compared as text, so a difference in any hero, multiplier or order
    // between two accounts would show.
    const std::string season = test.Call(T::Get_SeasonBonus, {}, first).body.Dump();
    EXPECT_EQ(test.Call(T::Get_SeasonBonus, {}, second).body.Dump(), season);
    const engine::Json list = test.Call(T::Get_WeeklyBonus, {}, first).body.GetArray("bonusList");
    ASSERT_EQ(list.Size(), 3u);
    // The set drops duplicates, so its size is three only when the three heroes differ.
    std::set<int> heroes;
    for (std::size_t i = 0; i < 3; ++i) {
        heroes.insert(list.At(i).GetInt("unitIndex"));
        // The first hero of the list has the double bonus and the other two have one and a half.
        EXPECT_FLOAT_EQ(list.At(i).GetFloat("bonusMultiple"), i == 0 ? 2.0f : 1.5f);
    }
    EXPECT_EQ(heroes.size(), 3u) << "three different heroes";
    // Collects the distinct replies of six weeks in a row. Two weeks may happen to have the same
    // heroes, so the check asks only that not all six are equal.
    std::set<std::string> weeks;
    for (int week = 0; week < 6; ++week) {
        weeks.insert(test.Call(T::Get_WeeklyBonus, {}, first).body.Dump());
        test.clock().Advance(engine::TimeSpan(7, 0, 0, 0));
    }
    EXPECT_GT(weeks.size(), 1u);
}

} // namespace
} // namespace gameserver::test::gameserver_DungeonTest
