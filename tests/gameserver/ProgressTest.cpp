// Tutorials, daily quests and achievements, and the shipped tables' text.
#include "TestServer.h"

#include <gtest/gtest.h>

namespace gameserver::test::gameserver_ProgressTest {
namespace {

using T = NetWorkURLType;

// A daily quest goes from in progress (0) to cleared (1) to claimed (2) and not back within the
// same day.
TEST(ProgressTest, ADailyQuestMovesOnOnceADayAndStartsAnewTheNextDay) {
    TestServer test;
    const std::string token = test.Guest();
    struct Case {
        const char* what;
        int quest, progress, state;
        int status;
    };
    // Quest 0 (all daily quests done) needs 5, quest 9 (ads) needs 3.
    const Case cases[] = {
        {"progress", 9, 2, 0, 200},
        {"cleared below the target", 9, 2, 1, 403},
        {"cleared at the target", 9, 3, 1, 200},
        {"claimed", 9, 3, 2, 200},
        {"claimed again after going back", 9, 3, 1, 403},
        {"a quest past the ten", 10, 0, 0, 403},
        {"a state past claimed", 0, 5, 3, 403},
    };
    // The rows build on each other. Quest 9 is refused as cleared at progress 2, accepted at 3 and
    // then claimed; only because of that claim is the return to state 1 refused, which would open
    // the reward a second time.
    for (const Case& c : cases)
        EXPECT_EQ(test.Call(T::POST_DailyQuest, {c.quest, c.progress, c.state}, token).statusCode, c.status) << c.what;
    engine::Json quest = test.Call(T::Get_DailyQuest, {9}, token).body;
    EXPECT_EQ(quest.GetInt("nowProgress"), 3);
    EXPECT_EQ(quest.GetInt("progressState"), 2);

    // The test clock starts at 09:00, so fifteen hours bring it to 00:00 of the next day.
    test.clock().Advance(engine::TimeSpan(15, 0, 0)); // past midnight
    quest = test.Call(T::Get_DailyQuest, {9}, token).body;
    EXPECT_EQ(quest.GetInt("questIndex"), 9);
    EXPECT_EQ(quest.GetInt("nowProgress"), 0);
    EXPECT_EQ(quest.GetInt("progressState"), 0);
    // Yesterday's claim no longer blocks the quest: state 0 is accepted again.
    EXPECT_TRUE(test.Call(T::POST_DailyQuest, {9, 1, 0}, token).Ok());
}

// The step sent is the one the account moves to, so reaching step 1 takes the target of step 0.
TEST(ProgressTest, AnAchievementClimbsOneStepPerClaimOnceItsTargetIsReached) {
    TestServer test;
    const std::string token = test.Guest();
    // Achievement 2 (account level) needs 2 for step 0, 4 for step 1.
    struct Case {
        const char* what;
        int progress, step;
        int status;
    };
    // The rows run in order on one account. Progress 9 would be enough for both targets, but going
    // from step 1 to 3 skips a claim and is refused; 4 then buys step 2, and going back to 1 is
    // refused.
    const Case cases[] = {
        {"progress", 1, 0, 200},          {"a step before its target", 1, 1, 403}, {"the first step", 2, 1, 200},
        {"two steps at once", 9, 3, 403}, {"the second step", 4, 2, 200},          {"a step back", 4, 1, 403},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test.Call(T::POST_Achievement, {2, c.progress, c.step}, token).statusCode, c.status) << c.what;
    const engine::Json achievement = test.Call(T::Get_Achievement, {2}, token).body;
    EXPECT_EQ(achievement.GetInt("accumProgress"), 4);
    EXPECT_EQ(achievement.GetInt("challengeStage"), 2);
    // An index past the achievements gets a refusal and not an empty record.
    EXPECT_EQ(test.Call(T::Get_Achievement, {14}, token).statusCode, 403);
}

TEST(ProgressTest, TutorialFlagsAreReadBackInOrder) {
    TestServer test;
    const std::string token = test.Guest();
    // Flag 5 is written twice and out of order, yet the list read back holds it once and is
    // sorted: 5, 0, 5, 22 becomes 0, 5, 22.
    for (int tutorial : {5, 0, 5, 22})
        ASSERT_TRUE(test.Call(T::POST_TutorialWrite, {tutorial}, token).Ok());
    EXPECT_EQ(test.Call(T::POST_TutorialWrite, {50}, token).statusCode, 403);
    EXPECT_EQ(test.Call(T::Get_TutorialRead, {}, token).body.GetArray("tutorialIndex").Dump(), "[0,5,22]");
}

// The name is matched against the known tables and is not used as a path.
TEST(ProgressTest, OnlyShippedTablesCanBeReadByName) {
    TestServer test;
    const std::string token = test.Guest();
    const TestServer::Reply table = test.Call(T::POST_GetXMLData, {std::string("Package")}, token);
    ASSERT_TRUE(table.Ok());
    EXPECT_NE(table.body.GetString("xmlData")->find("<PackageDB>"), std::string::npos);
    // Package.xml is refused although Package is accepted, so the name has to fit exactly, without
    // an extension. Paths and the empty name are refused in the same way.
    for (const char* name : {"../../CMakeLists", "/etc/passwd", "Package.xml", "End", ""})
        EXPECT_EQ(test.Call(T::POST_GetXMLData, {std::string(name)}, token).statusCode, 403) << name;
}

} // namespace
} // namespace gameserver::test::gameserver_ProgressTest
