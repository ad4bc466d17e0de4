/*
 * Checks the player's experience curve, a level gain that waits for the server, and the bounds of
 * the package states. The gain runs as a coroutine on a host component: it sends the experience,
 * pauses until the fake server has answered, and then reports the new level as an achievement.
 */
#include "PlayerStateFixture.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace common_UserInfoTest {

namespace {

using Values = std::vector<RequestValue>;

class Host : public engine::Component {};

class UserInfoTest : public PlayerStateFixture {};

TEST_F(UserInfoTest, ExperienceCurveOfTheFirstLevels) {
    struct Case {
        int level;
        int maxExp;
    };
    // The values fit 60 * 1.2^level rounded to the nearest whole number. Rounding happens once, at
    // the end: level 3 gives 103.68, so 104, whereas 86 * 1.2 would give 103.
    const std::vector<Case> cases{{0, 60}, {1, 72}, {2, 86}, {3, 104}, {4, 124}, {10, 372}};
    for (const Case& c : cases) {
        UserInfo info;
        info.userLevel = c.level;
        EXPECT_EQ(info.maxExp(), c.maxExp) << "level " << c.level;
    }
    UserInfo half;
    half.userLevel = 0;
    half.levelExperience = 30;
    EXPECT_FLOAT_EQ(half.expPercentage(), 0.5f);
}

TEST_F(UserInfoTest, AGainAcrossTwoLevelsRaisesTheLevelTwice) {
    UserInfo& info = data().userInfo;
    info.SetUserInfo("Mira", 1, 70);
    // The server applies the gain along the same curve and replies with the new level.
    net.replies[NetWorkURLType::POST_UserLevelAndExpProcess] = [this] {
        UserInfo& reply = data().userInfo;
        int level = reply.userLevel;
        // Reads the gain from the latest request, so no other request may be sent between the
        // experience request and ReplyAll.
        int experience = reply.levelExperience + std::get<std::int32_t>(net.sent.back().requestValue[0]);
        // A separate UserInfo supplies the curve for each level passed, leaving the player
        // untouched until the final SetUserInfo.
        UserInfo probe;
        probe.userLevel = level;
        while (experience >= probe.maxExp()) {
            experience -= probe.maxExp();
            probe.userLevel = ++level;
        }
        reply.SetUserInfo(level, experience);
    };
    Host* host = engine::GameObject::Create("Result")->AddComponent<Host>();
    const engine::RoutineHandle routine = host->StartCoroutine(info.SetcalculatorLevel(90));
    EXPECT_TRUE(routine.IsRunning()) << "waits for the server's answer";
    net.ReplyAll();
    // The reply changes the player at once, but the coroutine needs a step to notice it and
    // finish.
    world.Step(1);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(info.userLevel, 3);
    // 70 + 90 = 160; minus 72 for level 1 and 86 for level 2 leaves 2 at level 3.
    EXPECT_EQ(info.levelExperience, 70 + 90 - 72 - 86);
    const QuestData& levelAchievement =
        data().questList.at(QuestType::AchieveMent)[static_cast<std::size_t>(AchieveMentType::UserLevel)];
    EXPECT_EQ(levelAchievement.currentClearValue, 3);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].netWorkURLType, NetWorkURLType::POST_UserLevelAndExpProcess);
    EXPECT_EQ(sent[0].requestValue, (Values{90}));
    EXPECT_EQ(sent[1].netWorkURLType, NetWorkURLType::POST_Achievement);
    EXPECT_EQ(sent[1].requestValue, (Values{2, 3, 0}));
}

TEST_F(UserInfoTest, PackageStatesOutsideTheSixAreSkipped) {
    engine::LogCapture log;
    data().userInfo.SetPakageState(5, true);
    data().userInfo.SetPakageState(6, true);
    data().userInfo.SetPakageState(-1, true);
    EXPECT_TRUE(data().userInfo.pakageStates[5]);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Package state"), 2);
}

} // namespace

} // namespace common_UserInfoTest
