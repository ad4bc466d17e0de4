// The game from its first scene into the lobby and on into a campaign battle, against the local game
// server: the intro, the login, the lobby scene "MainScene" through the loading overlay, its stage
// panel and the battle scene, with the real request queue, transport and reply conversion; once in
// a headless world, once as the game program in a window under a virtual X display, driven by mouse
// clicks.
#include "LobbyTutorialsDone.h"
#include "network/GameWorld.h"

#include "GameWindow.h"

#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "gameserver/GameServer.h"
#include "network/NetWorkManager.h"
#include "popups/pass/BattlePassPopupMgr.h"
#include "popups/pass/BattlePassSlot.h"
#include "popups/pass/ChapterPassPopup.h"
#include "popups/pass/LevelPassPopup.h"
#include "support/UiDriver.h"
#include "ui/MainPopup.h"
#include "ui/StagePopup.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

namespace gameserver::test::gameserver_LobbyEndToEndTest {
namespace {

using network::test::GameWorld;
using namespace std::chrono_literals;

// The buttons of the path through the lobby, where they lie on the screen (pixels from the bottom
// left), read from the lobby as the game lays it out.
struct LobbyPoints {
    engine::Vector2 stageButton, listDone, battleButton;
};

class LobbyEndToEndTest : public ::testing::Test {
protected:
    LobbyEndToEndTest() : device(TemporaryFolder("device")), serverData(TemporaryFolder("server")) {
        GameServerOptions options;
        options.port = 0;
        options.dataFolder = serverData;
        server = std::make_unique<GameServer>(options);
    }
    ~LobbyEndToEndTest() override {
        game.reset();
        server.reset();
        engine::Debug::SetEcho(true);
        NetWorkManager::Settings() = NetWorkSettings();
        std::error_code ignored;
        std::filesystem::remove_all(device, ignored);
        std::filesystem::remove_all(serverData, ignored);
    }

    // One run of the app on the device from its first scene, until it settles in `scene` with an
    // idle queue. With `realScenes` the lobby and the battle are the game's own; without, the
    // stand-ins of the game world.
    bool Run(const std::string& scene, bool realScenes) {
        game.reset();
        game = std::make_unique<GameWorld>([](float) { std::this_thread::sleep_for(500us); });
        if (realScenes) RegisterGameScenes();
        engine::Application::SetPersistentDataPath(device.string());
        engine::Prefs::UseFile(device / "prefs.json");
        NetWorkManager::Settings() = NetWorkSettings();
        NetWorkManager::Settings().SetBaseUrl(server->BaseUrl());
        NetWorkManager::Instance().Clear();
        engine::SceneManager::LoadScene(FirstScene);
        return Arrive(scene);
    }
    bool Arrive(const std::string& scene) {
        return game->ArriveIn(scene, 3000) &&
               game->StepUntil([] { return NetWorkManager::Instance().currentLoadCountIsZero(); }, 2000);
    }

    // A new guest's first run: the login takes it straight into the campaign battle with its party,
    // which clears stage 0. The device keeps its token.
    void PlayTheFirstBattle() {
        ASSERT_TRUE(Run("InGameScene", false)) << "the active scene is " << GameWorld::ActiveScene();
        UserData::Instance().SaveUserData(NetWorkURLType::POST_ClearMainStageInfo);
        ReportLobbyTutorialsDone();
        ASSERT_TRUE(game->StepUntil([] { return NetWorkManager::Instance().currentLoadCountIsZero(); }, 2000));
    }

    // In the lobby: the campaign button opens the stage list, its close button closes it again.
    void OpenAndCloseTheStageList(LobbyPoints& points) {
        auto* stages = engine::FindObjectOfType<StagePopup>();
        ASSERT_NE(stages, nullptr);
        ASSERT_TRUE(engine::test::UiDriver::FindPoint("StageBtn", points.stageButton));
        game->finger.Click(points.stageButton);
        game->Step(2);
        ASSERT_TRUE(stages->popupActive()) << "the campaign button opens the stage list";
        ASSERT_TRUE(engine::test::UiDriver::FindPoint("DoneBtn", points.listDone));
        game->finger.Click(points.listDone);
        game->Step(2);
        ASSERT_FALSE(stages->popupActive());
        ASSERT_TRUE(engine::test::UiDriver::FindPoint("BattleBtn", points.battleButton));
    }

    std::filesystem::path device;
    std::filesystem::path serverData;
    std::unique_ptr<GameServer> server;
    std::unique_ptr<GameWorld> game;
};

TEST_F(LobbyEndToEndTest, AReturningPlayerEntersTheLobbyAndGoesFromItsStagePanelIntoTheBattle) {
    PlayTheFirstBattle();
    ASSERT_TRUE(Run("MainScene", true)) << "the active scene is " << GameWorld::ActiveScene();
    UserData& data = UserData::Instance();
    EXPECT_EQ(data.userInfo.campaignStage, 1);
    EXPECT_GE(data.goodsinfo.nowEnergy, 5);
    EXPECT_EQ(game->EventCount("LoadSceneComplete_MainScene"), 1);
    auto* lobby = GlobalData::FindObjectScript<MainPopup>("MainPopup");
    ASSERT_NE(lobby, nullptr);
    int members = 0;
    for (const auto& member : lobby->slotUnits)
        members += member ? 1 : 0;
    EXPECT_EQ(members, 3) << "the campaign party from the server";

    LobbyPoints points;
    OpenAndCloseTheStageList(points);
    EXPECT_EQ(data.choiceStage, 1) << "the furthest stage is chosen";
    const int energy = data.goodsinfo.nowEnergy;
    game->finger.Click(points.battleButton);
    ASSERT_TRUE(Arrive("InGameScene")) << "the active scene is " << GameWorld::ActiveScene();
    EXPECT_EQ(data.goodsinfo.nowEnergy, energy - 5);
    EXPECT_EQ(data.enterUnits.size(), 3u);
    EXPECT_EQ(game->EventCount("LoadSceneComplete_InGameScene"), 1);
    for (const std::string& name : game->Events())
        EXPECT_EQ(name.find("Server_"), std::string::npos) << name;
}

// The battle pass against the server: in the lobby the player buys paid track 2, unlocks a tier
// for 50 gems and claims what it reached; the next run's login waves bring back the same scores,
// claimed tiers, ownership and gems.
TEST_F(LobbyEndToEndTest, TheBattlePassKeepsItsClaimsUnlockAndPurchaseAcrossALogin) {
    PlayTheFirstBattle();
    ASSERT_TRUE(Run("MainScene", true)) << "the active scene is " << GameWorld::ActiveScene();
    UserData& data = UserData::Instance();
    auto* pass = GlobalData::FindObjectScript<BattlePassPopupMgr>("BattlePassPopupMgr");
    ASSERT_NE(pass, nullptr);
    ASSERT_EQ(data.passList[PassType::Battle0].currentPassScore, 0);
    pass->SetOpenPopUp();
    game->Step(2);
    pass->ButtonFuntion("GetPass2Btn", "");
    pass->ButtonFuntion("PassBuyBtn", "");
    const int gems = data.goodsinfo.vel;
    ASSERT_GE(gems, BattlePassSlot::UnlockPrice);
    BattlePassSlot& next = *pass->scrollslots.at(0)->GetComponent<BattlePassSlot>();
    next.ButtonFuntion("UnlockBtn", "");
    ASSERT_EQ(pass->currentReachReawrdCount, 1) << "50 points reach the first tier";
    pass->ButtonFuntion("GetAllPassRewardBtn", "");
    const int gold = data.goodsinfo.gold;
    ASSERT_TRUE(game->StepUntil([] { return NetWorkManager::Instance().currentLoadCountIsZero(); }, 2000));
    for (const std::string& name : game->Events())
        EXPECT_EQ(name.find("Server_"), std::string::npos) << name;

    ASSERT_TRUE(Run("MainScene", true)) << "the active scene is " << GameWorld::ActiveScene();
    const struct Case {
        PassType track;
        int score, count;
    } cases[] = {{PassType::Battle0, 50, 1}, {PassType::Battle1, 50, 0}, {PassType::Battle2, 50, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(data.passList[c.track].currentPassScore, c.score) << static_cast<int>(c.track);
        EXPECT_EQ(data.passList[c.track].currentRewardCount, c.count) << static_cast<int>(c.track);
    }
    EXPECT_EQ(data.userInfo.isBattlePass, (std::array<bool, 2>{false, true}));
    EXPECT_EQ(data.goodsinfo.vel, gems - BattlePassSlot::UnlockPrice);
    EXPECT_EQ(data.goodsinfo.gold, gold) << "tier 1's free gold was kept";
    auto* again = GlobalData::FindObjectScript<BattlePassPopupMgr>("BattlePassPopupMgr");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->currentReachReawrdCount, 1);
    EXPECT_FALSE(GameStatic::notifys[static_cast<std::size_t>(Notifys::BattlePass)]) << "nothing left to claim";
}

// The chapter and level passes against the server: in the lobby the player claims what the chapter
// pass reached, buys paid track 2 of the level pass's first tab and claims there; after a fresh
// login, the start-up fetch and the opening of each pass read back the same counts and ownership.
TEST_F(LobbyEndToEndTest, TheChapterAndLevelPassesKeepTheirClaimsAndPurchaseAcrossALogin) {
    PlayTheFirstBattle();
    ASSERT_TRUE(Run("MainScene", true)) << "the active scene is " << GameWorld::ActiveScene();
    UserData& data = UserData::Instance();
    const auto open = [this](TabbedPassPopup& pass) {
        pass.SetOpenPopUp();
        return game->StepUntil([&pass] { return pass.popupActive(); }, 2000);
    };
    auto* chapter = GlobalData::FindObjectScript<ChapterPassPopup>("ChapterPassPopup");
    auto* level = GlobalData::FindObjectScript<LevelPassPopup>("LevelPassPopup");
    ASSERT_NE(chapter, nullptr);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(open(*chapter));
    ASSERT_GE(chapter->currentuserPassLevel, 1) << "the cleared stage reaches the first tier";
    chapter->ButtonFuntion("GetAllPassRewardBtn", "");
    ASSERT_TRUE(open(*level));
    ASSERT_GE(level->currentuserPassLevel, 1);
    level->ButtonFuntion("GetPass2Btn", "");
    level->ButtonFuntion("PassBuyBtn", "");
    level->ButtonFuntion("GetAllPassRewardBtn", "");
    ASSERT_TRUE(game->StepUntil([] { return NetWorkManager::Instance().currentLoadCountIsZero(); }, 2000));
    for (const std::string& name : game->Events())
        EXPECT_EQ(name.find("Server_"), std::string::npos) << name;
    const PassType tracks[] = {PassType::Stage0, PassType::Stage1, PassType::Stage2,
                               PassType::Level0, PassType::Level1, PassType::Level2};
    std::map<PassType, int> counts;
    for (PassType track : tracks)
        counts[track] = data.passList[track].currentRewardCount;
    EXPECT_EQ(counts[PassType::Stage0], chapter->currentuserPassLevel);
    EXPECT_EQ(counts[PassType::Level2], level->currentuserPassLevel);
    EXPECT_EQ(counts[PassType::Level1], 0);

    ASSERT_TRUE(Run("MainScene", true)) << "the active scene is " << GameWorld::ActiveScene();
    chapter = GlobalData::FindObjectScript<ChapterPassPopup>("ChapterPassPopup");
    level = GlobalData::FindObjectScript<LevelPassPopup>("LevelPassPopup");
    ASSERT_TRUE(chapter && level);
    for (PassType track : tracks)
        EXPECT_EQ(data.passList[track].currentRewardCount, counts[track])
            << "the start-up fetch of track " << static_cast<int>(track);
    ASSERT_TRUE(open(*chapter));
    ASSERT_TRUE(open(*level));
    std::array<bool, 10> owned{};
    owned[5] = true;
    EXPECT_EQ(data.userInfo.isLevelPass, owned);
    EXPECT_EQ(data.userInfo.isStagePass, (std::array<bool, 8>{}));
    for (PassType track : tracks)
        EXPECT_EQ(data.passList[track].currentRewardCount, counts[track]) << static_cast<int>(track);
    EXPECT_FALSE(GameStatic::notifys[static_cast<std::size_t>(Notifys::StagePass)]) << "nothing left to claim";
    EXPECT_FALSE(GameStatic::notifys[static_cast<std::size_t>(Notifys::LevelPass)]);
    for (const std::string& name : game->Events())
        EXPECT_EQ(name.find("Server_"), std::string::npos) << name;
}

TEST_F(LobbyEndToEndTest, TheGameProgramInAWindowTakesTheSamePathByMouseClicks) {
    if (!Installed("Xvfb") || !Installed("xdotool") || !Installed("xwd"))
        GTEST_SKIP() << "needs Xvfb, xdotool and xwd (scripts/setup installs them)";
    // The headless run's log is of no use here; muted, a failure's message comes first in the test's
    // output.
    engine::Debug::SetEcho(false);
    PlayTheFirstBattle();
    // Where the buttons lie, from the same lobby laid out headless.
    ASSERT_TRUE(Run("MainScene", true)) << "the active scene is " << GameWorld::ActiveScene();
    LobbyPoints points;
    OpenAndCloseTheStageList(points);
    game.reset();
    engine::Debug::SetEcho(true);

    GameWindow window(device, server->BaseUrl());
    ASSERT_TRUE(window.started());
    ASSERT_TRUE(window.Logged("LoadSceneComplete_MainScene", 240s))
        << "the program reaches the lobby" << window.LogTail();
    ASSERT_TRUE(window.FindWindow());
    // Left of the side buttons the lobby's background (51, 82, 71) shows, once the overlay has faded
    // out entirely; the stage list covers it with its own.
    const engine::Vector2 probe{20.0f, 960.0f};
    const auto lobby = [](const WindowPicture::Pixel& p) {
        return std::abs(p.r - 51) <= 4 && std::abs(p.g - 82) <= 4 && std::abs(p.b - 71) <= 4;
    };
    const auto list = [](const WindowPicture::Pixel& p) { return p.r < 50 && p.g < 50 && p.b < 60; };
    // The times are generous: the program is a sanitizer build, on a machine that may be busy.
    ASSERT_TRUE(lobby(window.WaitForColour(probe, lobby, 90s)))
        << "the lobby shows once the overlay is gone" << window.LogTail();

    // The overlay takes clicks until it unloads, a moment after its fade: a click it took leaves the
    // lobby showing, and the player clicks again.
    bool listShown = false;
    for (int attempt = 0; attempt < 3 && !listShown; ++attempt) {
        ASSERT_TRUE(window.Click(points.stageButton));
        listShown = list(window.WaitForColour(probe, list, 20s));
    }
    ASSERT_TRUE(listShown) << "the campaign button opens the stage list" << window.LogTail();
    ASSERT_TRUE(window.Click(points.listDone));
    ASSERT_TRUE(lobby(window.WaitForColour(probe, lobby, 60s))) << "its close button closes it" << window.LogTail();
    ASSERT_TRUE(window.Click(points.battleButton));
    EXPECT_TRUE(window.Logged("LoadSceneComplete_InGameScene", 240s))
        << "the battle button leads into the battle" << window.LogTail();
}

} // namespace
} // namespace gameserver::test::gameserver_LobbyEndToEndTest
