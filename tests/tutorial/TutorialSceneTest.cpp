// The tutorial scene of the shipped game played by scripted input: a held drag, the dialogues
// pressed through, rescues under auto play, the two-hand scheme chosen and its move and dash drills,
// the obstacle run, the boss fight and the closing light, and then the tutorial reported done and
// the lobby opened, with no result popup on the way.
#include "battle/BattleRunner.h"

#include "common/BaseSave.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "scenes/TutorialScene.h"
#include "tutorial/TutorialPlayer.h"
#include "ui/SceneSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tutorial_TutorialSceneTest {

namespace {

using battle::test::BattleRunner;
using battle::test::BattleSetup;
using tutorial::test::TutorialPlayer;

TEST(TutorialSceneTest, ScriptedInputLeadsThroughEveryChapterIntoTheLobby) {
    BattleRunner runner{31};
    runner.Begin(BattleSetup{StageType::Tutorial, 0, 31, {}, 900.0f, TutorialSceneName});
    TutorialPlayer player{[&runner](int frames) { runner.Step(frames); }};
    TutorialStage* stage = engine::FindObjectOfType<TutorialStage>();
    ASSERT_NE(stage, nullptr);
    engine::LogCapture log;

    player.PlayThrough(*stage, false);
    EXPECT_EQ(BaseSave::LoadBinary<int>(InputManager::TouchTypeSave), static_cast<int>(TouchType::DirectTwo));
    const UserData& user = UserData::Instance();
    const auto tickets = user.goodsinfo.tiket;
    ASSERT_TRUE(player.Until(
        [] {
            return !SceneSystem::Instance().isChanging() &&
                   engine::SceneManager::GetActiveScene().name() == std::string("MainScene");
        },
        30.0f));

    const std::vector<NetWorkURLType> sent = runner.Network().Endpoints();
    const auto at = [&sent](NetWorkURLType type) { return std::find(sent.begin(), sent.end(), type) - sent.begin(); };
    ASSERT_LT(at(NetWorkURLType::POST_UnitExpAndTickets), static_cast<long>(sent.size()));
    EXPECT_LT(at(NetWorkURLType::POST_UnitExpAndTickets), at(NetWorkURLType::POST_TutorialWrite));
    const auto values = [&runner](NetWorkURLType type) {
        for (const NetWorkServeDatas& packet : runner.Network().sent)
            if (packet.netWorkURLType == type) return packet.requestValue;
        return std::vector<RequestValue>{};
    };
    EXPECT_EQ(values(NetWorkURLType::POST_UnitExpAndTickets), (std::vector<RequestValue>{0, 0, 0, 10, 10, 0}))
        << "the starting totals";
    EXPECT_EQ(values(NetWorkURLType::POST_TutorialWrite), (std::vector<RequestValue>{0}));
    EXPECT_EQ(user.goodsinfo.tiket, tickets) << "the recorded replies carry nothing; the state is the server's";
    EXPECT_FALSE(user.tutorialIsClear[0]);
    EXPECT_EQ(GameStatic::gameClear, GameState::None) << "the stage flow never ended the tutorial";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

} // namespace

} // namespace tutorial_TutorialSceneTest
