// A new player's first tutorial battle against the local game server: the login leads into the
// tutorial scene, scripted touches play it through into the lobby, and the server's starting tickets
// arrive with the reply.
#include "LobbyRun.h"

#include "battle/BattleRunner.h"
#include "tutorial/TutorialPlayer.h"

#include <gtest/gtest.h>

namespace gameserver::test {
namespace {

using tutorial::test::TutorialPlayer;

class TutorialEndToEndTest : public LobbyRun {
protected:
    ~TutorialEndToEndTest() override { GameStatic::isAutoMode = false; }
};

TEST_F(TutorialEndToEndTest, ANewPlayerPlaysTheTutorialIntoTheLobbyWhereTheServersTicketsArrive) {
    ASSERT_TRUE(Run("TutorialScene", {{"ShowSoftTestVersion", "0"}, {"ShouldTutorialFirst", "true"}}))
        << "the active scene is " << network::test::GameWorld::ActiveScene();
    TutorialStage* stage = engine::FindObjectOfType<TutorialStage>();
    ASSERT_NE(stage, nullptr);
    const auto before = goods().tiket;
    ASSERT_EQ(before[1], 10) << "a new account's tickets";
    TutorialPlayer player{[this](int frames) {
        game->Step(frames);
        if (battle::test::BattleRunner::CardChoice()) game->finger.Click("CardSlot0");
    }};
    player.PlayThrough(*stage, true);
    if (HasFatalFailure()) return;

    ASSERT_TRUE(game->ArriveIn("MainScene", 3000)) << "the active scene is " << network::test::GameWorld::ActiveScene();
    ASSERT_TRUE(Idle());
    EXPECT_EQ(goods().tiket[1], 10) << "the normal tickets the server stored: totals, not additions";
    EXPECT_EQ(goods().tiket[2], 10) << "the epic tickets";
    EXPECT_EQ(goods().experienceScroll, (std::array<int, 2>{0, 0})) << "the scrolls' totals";
    EXPECT_EQ(goods().tiket[0], 0);
    EXPECT_EQ(goods().tiket[3], 0);

    std::vector<std::string> steps;
    for (const std::string& name : game->Events())
        if (name.starts_with("QV_Tutorial_")) steps.push_back(name);
    EXPECT_EQ(steps, (std::vector<std::string>{"QV_Tutorial_TouchMove", "QV_Tutorial_RescuePlayer",
                                               "QV_Tutorial_ChoiceInputTypeAndDash", "QV_Tutorial_DashControlSelected",
                                               "QV_Tutorial_KillBoss", "QV_Tutorial_Clear"}));
    for (const char* name : {"QV_Tutorial_DashControlSelected", "QV_Tutorial_KillBoss", "QV_Tutorial_Clear"}) {
        const auto data = game->EventData(name);
        ASSERT_TRUE(data && data->Find("DashControl")) << name;
        EXPECT_EQ(data->Find("DashControl")->AsText(), "DirectTwo") << name;
    }
    EXPECT_FALSE(game->EventData("QV_Tutorial_TouchMove")->Contains("DashControl"));
    ExpectNoFailure();
}

} // namespace
} // namespace gameserver::test
