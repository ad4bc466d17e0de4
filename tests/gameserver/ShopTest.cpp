// Draws, mail, offline rewards and packages.
#include "TestServer.h"

#include "engine/core/ScriptedRandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gameserver::test::gameserver_ShopTest {
namespace {

using T = NetWorkURLType;

TEST(ShopTest, TheServerDecidesEachDrawFromItsRateTable) {
    // Epic draws: a weight draw of 95 falls in the 10-piece row (rows 45, 25, 2, 20, 8), then hero 3.
    auto random = std::make_shared<engine::ScriptedRandomSource>(std::initializer_list<double>{95, 3});
    // The script holds just the two values the draw needs, the weight first and the hero second,
    // so a random value taken earlier, for instance while the guest is made, would shift both.
    TestServer test(random);
    const std::string token = test.Guest();
    const engine::Json draw = test.Call(T::Get_DrawItem, {2}, token).body;
    EXPECT_EQ(draw.GetInt("drawType"), 2);
    // Added up, the row weights end at 45, 70, 72, 92 and 100. The 95 lies past 92, so the fifth
    // row wins, which is index 4 counted from zero.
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

    // Three arguments are hours, minutes and seconds. 2:05:30 makes two whole hours, so two items,
    // and the timer text drops the seconds.
    test.clock().Advance(engine::TimeSpan(2, 5, 30));
    const engine::Json first = test.Call(T::Get_OfflineReward, {}, token).body;
    EXPECT_EQ(first.GetInt("rewardCount"), 2);
    EXPECT_EQ(*first.GetString("rewardTimer"), "2:05");
    ASSERT_EQ(first.GetArray("rewardList").Size(), 2u);
    const std::string item = *first.GetArray("rewardList").At(0).GetString("itemInfo");
    EXPECT_EQ(std::count(item.begin(), item.end(), ','), 2) << "type, kind and count";
    // Looking neither claims nor draws again: the whole reply matches, not just the number of
    // items.
    EXPECT_EQ(test.Call(T::Get_OfflineReward, {}, token).body.Dump(), first.Dump()) << "the same items every look";

    // The advances add up to 32:05:30, past both limits: the list stops at 8 items and the timer
    // at 16:00.
    test.clock().Advance(engine::TimeSpan(30, 0, 0));
    const engine::Json full = test.Call(T::Get_OfflineReward, {}, token).body;
    EXPECT_EQ(full.GetInt("rewardCount"), 8);
    EXPECT_EQ(*full.GetString("rewardTimer"), "16:00");
    // The list grows at its end. An item shown at an earlier look keeps its place and content, so
    // the player gets what was shown.
    EXPECT_EQ(full.GetArray("rewardList").At(1).Dump(), first.GetArray("rewardList").At(1).Dump());

    EXPECT_TRUE(test.Call(T::POST_OfflineReward, {}, token).Ok());
    EXPECT_EQ(test.Call(T::POST_OfflineReward, {}, token).statusCode, 403) << "claimed twice";
    // The clock has not moved since the claim, so this shows that claiming restarts the count from
    // zero; neither the time beyond the limit nor the odd minutes carry over.
    const engine::Json after = test.Call(T::Get_OfflineReward, {}, token).body;
    EXPECT_EQ(after.GetInt("rewardCount"), 0);
    EXPECT_EQ(*after.GetString("rewardTimer"), "0:00");
}

// The take does not say whether it was free or paid, so the server answers every take, even one
// with no offer standing.
TEST(ShopTest, TheQuickRewardOfferStaysUntilItIsTakenAndEveryTakeIsAnswered) {
    TestServer test;
    const std::string token = test.Guest();
    const engine::Json offer = test.Call(T::Get_OfflineFastRward, {}, token).body;
    ASSERT_EQ(offer.GetArray("rewardList").Size(), 3u);
    // Asking again returns the standing offer unchanged; only a take makes room for another.
    EXPECT_EQ(test.Call(T::Get_OfflineFastRward, {}, token).body.Dump(), offer.Dump());
    EXPECT_TRUE(test.Call(T::POST_OfflineFastRwardTake, {}, token).Ok());
    EXPECT_TRUE(test.Call(T::POST_OfflineFastRwardTake, {}, token).Ok()) << "a second take";
    EXPECT_EQ(test.Call(T::Get_OfflineFastRward, {}, token).body.GetArray("rewardList").Size(), 3u) << "a new offer";
}

// A test sets the mailbox of a player; each letter is listed with its reward text, taking one
// removes only it, and an id the server does not hold is refused.
TEST(ShopTest, TheMailboxATestSetsIsListedAndEachLetterIsTakenOnce) {
    TestServer test;
    const std::string token = test.Guest();
    const Mailbox::Letter letters[] = {{"Welcome", "A gift", "0,1,50"}, {"Sorry", "For the wait", "0,0,3000"}};
    // Setting the mailbox replaces its whole content, in the order given, rather than adding to
    // it.
    test.server().SetMailbox(token, letters);
    const engine::Json list = test.Call(T::Get_Mail, {}, token).body.GetArray("mailList");
    ASSERT_EQ(list.Size(), 2u) << "the welcome letter of a new account is gone";
    EXPECT_EQ(*list.At(0).GetString("subject"), "Welcome");
    EXPECT_EQ(*list.At(0).GetString("contents"), "A gift");
    EXPECT_EQ(*list.At(0).GetString("reward"), "0,1,50");
    EXPECT_EQ(*list.At(1).GetString("reward"), "0,0,3000");
    EXPECT_EQ(*list.At(0).GetString("sendDate"), "2025-03-10 09:00:00");

    const int first = list.At(0).GetInt("mailId");
    const int second = list.At(1).GetInt("mailId");
    // The offset keeps the id clear of both letters held, so the refusal cannot come from hitting
    // the other one.
    EXPECT_EQ(test.Call(T::POST_Mail, {second + 100}, token).statusCode, 403) << "an id the server does not hold";
    EXPECT_TRUE(test.Call(T::POST_Mail, {first}, token).Ok());
    EXPECT_EQ(test.Call(T::POST_Mail, {first}, token).statusCode, 403) << "taken twice";
    const engine::Json left = test.Call(T::Get_Mail, {}, token).body.GetArray("mailList");
    ASSERT_EQ(left.Size(), 1u);
    // The remaining letter keeps its id after the first is taken, so an id from an older listing
    // still names the same letter.
    EXPECT_EQ(left.At(0).GetInt("mailId"), second);

    test.server().SetMailbox(token, {});
    EXPECT_EQ(test.Call(T::Get_Mail, {}, token).body.GetArray("mailList").Size(), 0u);
    // An unknown token is an exception in the test's own process here, not a status code, since
    // this call does not go through a request.
    EXPECT_THROW(test.server().SetMailbox("unknown", letters), std::invalid_argument);
}

TEST(ShopTest, PackagesCountAsBoughtForTheirPeriod) {
    TestServer test;
    const std::string token = test.Guest();
    const std::vector<bool> first{true, false, false, false, false, false};
    // Kind 0 is the beginner package, 1 the daily and 2 the weekly; each starts with its first
    // slot bought.
    for (int kind = 0; kind < 3; ++kind)
        ASSERT_TRUE(test.Call(T::POST_PakageStates, {kind, first}, token).Ok());
    // The states sent are merged with those kept: slot 0 is sent as false but stays true, and slot
    // 2 is added. A client with an outdated list therefore cannot undo a purchase.
    const engine::Json kept =
        test.Call(T::POST_PakageStates, {1, std::vector<bool>{false, false, true, false, false, false}}, token).body;
    EXPECT_EQ(kept.GetArray("pakageStates").Dump(), "[true,false,true,false,false,false]");
    // The list must have the full six slots; one of two is refused whole.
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
    // Four arguments start with days, and the steps add up: the rows are read 1 day and then 8
    // days after the purchases. The daily slots are empty at the first, the weekly one only at the
    // second, and the beginner slot stays.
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
} // namespace gameserver::test::gameserver_ShopTest
