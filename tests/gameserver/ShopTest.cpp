// Draws, mail, offline rewards and packages.
#include "TestServer.h"

#include "engine/core/ScriptedRandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gameserver::test {
namespace {

using T = NetWorkURLType;

TEST(ShopTest, TheServerDecidesEachDrawFromItsRateTable) {
    // Epic draws: a weight draw of 95 falls in the 10-piece row (rows 45, 25, 2, 20, 8), then hero 3.
    auto random = std::make_shared<engine::ScriptedRandomSource>(std::initializer_list<double>{95, 3});
    TestServer test(random);
    const std::string token = test.Guest();
    const engine::Json draw = test.Call(T::Get_DrawItem, {2}, token).body;
    EXPECT_EQ(draw.GetInt("drawType"), 2);
    EXPECT_EQ(draw.GetInt("index"), 4);
    EXPECT_EQ(draw.GetInt("type"), 3) << "hero pieces";
    EXPECT_EQ(draw.GetInt("subType"), 3);
    EXPECT_EQ(draw.GetInt("count"), 10);
    EXPECT_EQ(test.Call(T::Get_DrawItem, {4}, token).statusCode, 403);
}

TEST(ShopTest, OfflineTimeCollectsAnItemAnHourUntilItIsClaimed) {
    TestServer test;
    const std::string token = test.Guest();
    EXPECT_EQ(test.Call(T::POST_OfflineReward, {}, token).statusCode, 403) << "nothing collected yet";

    test.clock().Advance(engine::TimeSpan(2, 5, 30));
    const engine::Json first = test.Call(T::Get_OfflineReward, {}, token).body;
    EXPECT_EQ(first.GetInt("rewardCount"), 2);
    EXPECT_EQ(*first.GetString("rewardTimer"), "2:05");
    ASSERT_EQ(first.GetArray("rewardList").Size(), 2u);
    const std::string item = *first.GetArray("rewardList").At(0).GetString("itemInfo");
    EXPECT_EQ(std::count(item.begin(), item.end(), ','), 2) << "type, kind and count";
    EXPECT_EQ(test.Call(T::Get_OfflineReward, {}, token).body.Dump(), first.Dump()) << "the same items every look";

    test.clock().Advance(engine::TimeSpan(30, 0, 0));
    const engine::Json full = test.Call(T::Get_OfflineReward, {}, token).body;
    EXPECT_EQ(full.GetInt("rewardCount"), 8);
    EXPECT_EQ(*full.GetString("rewardTimer"), "16:00");
    EXPECT_EQ(full.GetArray("rewardList").At(1).Dump(), first.GetArray("rewardList").At(1).Dump());

    EXPECT_TRUE(test.Call(T::POST_OfflineReward, {}, token).Ok());
    EXPECT_EQ(test.Call(T::POST_OfflineReward, {}, token).statusCode, 403) << "claimed twice";
    const engine::Json after = test.Call(T::Get_OfflineReward, {}, token).body;
    EXPECT_EQ(after.GetInt("rewardCount"), 0);
    EXPECT_EQ(*after.GetString("rewardTimer"), "0:00");
}

TEST(ShopTest, TheQuickRewardOfferStaysUntilItIsTaken) {
    TestServer test;
    const std::string token = test.Guest();
    const engine::Json offer = test.Call(T::Get_OfflineFastRward, {}, token).body;
    ASSERT_EQ(offer.GetArray("rewardList").Size(), 3u);
    EXPECT_EQ(test.Call(T::Get_OfflineFastRward, {}, token).body.Dump(), offer.Dump());
    EXPECT_TRUE(test.Call(T::POST_OfflineFastRwardTake, {}, token).Ok());
    EXPECT_EQ(test.Call(T::POST_OfflineFastRwardTake, {}, token).statusCode, 403);
}

TEST(ShopTest, PackagesCountAsBoughtForTheirPeriod) {
    TestServer test;
    const std::string token = test.Guest();
    const std::vector<bool> first{true, false, false, false, false, false};
    for (int kind = 0; kind < 3; ++kind)
        ASSERT_TRUE(test.Call(T::POST_PakageStates, {kind, first}, token).Ok());
    const engine::Json kept =
        test.Call(T::POST_PakageStates, {1, std::vector<bool>{false, false, true, false, false, false}}, token).body;
    EXPECT_EQ(kept.GetArray("pakageStates").Dump(), "[true,false,true,false,false,false]");
    EXPECT_EQ(
        test.Raw("POST", "/user/setPakageState", R"({"pkind": 1, "pakageStates": [true, false]})", token).statusCode,
        403);
    EXPECT_EQ(test.Call(T::Get_PakageStates, {3}, token).statusCode, 403);

    struct Case {
        engine::TimeSpan later;
        const char* beginner;
        const char* daily;
        const char* weekly;
    };
    const Case cases[] = {
        {engine::TimeSpan(1, 0, 0, 0), "[true,false,false,false,false,false]", "[false,false,false,false,false,false]",
         "[true,false,false,false,false,false]"},
        {engine::TimeSpan(7, 0, 0, 0), "[true,false,false,false,false,false]", "[false,false,false,false,false,false]",
         "[false,false,false,false,false,false]"},
    };
    for (const Case& c : cases) {
        test.clock().Advance(c.later);
        EXPECT_EQ(test.Call(T::Get_PakageStates, {0}, token).body.GetArray("pakageStates").Dump(), c.beginner);
        EXPECT_EQ(test.Call(T::Get_PakageStates, {1}, token).body.GetArray("pakageStates").Dump(), c.daily);
        EXPECT_EQ(test.Call(T::Get_PakageStates, {2}, token).body.GetArray("pakageStates").Dump(), c.weekly);
    }
}

} // namespace
} // namespace gameserver::test
