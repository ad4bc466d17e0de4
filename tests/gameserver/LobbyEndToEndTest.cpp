// The game from its first scene into the lobby and on into a campaign battle, against the local game
// server: the intro, the login, the lobby scene "MainScene" through the loading overlay, its stage
// panel and the battle scene, with the real request queue, transport and reply conversion.
#include "network/GameWorld.h"

#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/io/SecureStore.h"
#include "gameserver/GameServer.h"
#include "network/NetWorkManager.h"
#include "ui/MainPopup.h"
#include "ui/StagePopup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace gameserver::test {
namespace {

using network::test::GameWorld;

std::filesystem::path TemporaryFolder(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    return pattern;
}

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
        NetWorkManager::Settings() = NetWorkSettings();
        std::error_code ignored;
        std::filesystem::remove_all(device, ignored);
        std::filesystem::remove_all(serverData, ignored);
    }

    // One run of the app on the device from its first scene, until it settles in `scene` with an
    // idle queue. With `realScenes` the lobby and the battle are the game's own; without, the stand-ins
    // of the game world.
    bool Run(const std::string& scene, bool realScenes) {
        game.reset();
        game = std::make_unique<GameWorld>([](float) { std::this_thread::sleep_for(std::chrono::microseconds(500)); });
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

    std::filesystem::path device;
    std::filesystem::path serverData;
    std::unique_ptr<GameServer> server;
    std::unique_ptr<GameWorld> game;
};

TEST_F(LobbyEndToEndTest, AReturningPlayerEntersTheLobbyAndGoesFromItsStagePanelIntoTheBattle) {
    // A new guest's first run: the login takes it straight into the campaign battle with its party,
    // which clears stage 0.
    ASSERT_TRUE(Run("InGameScene", false)) << "the active scene is " << GameWorld::ActiveScene();
    UserData::Instance().SaveUserData(NetWorkURLType::POST_ClearMainStageInfo);
    ASSERT_TRUE(game->StepUntil([] { return NetWorkManager::Instance().currentLoadCountIsZero(); }, 2000));

    // The next run logs in with the stored token and lands in the lobby.
    ASSERT_TRUE(Run("MainScene", true)) << "the active scene is " << GameWorld::ActiveScene();
    UserData& data = UserData::Instance();
    EXPECT_EQ(data.userInfo.campaignStage, 1);
    EXPECT_GE(data.goodsinfo.nowEnergy, 5);
    EXPECT_EQ(game->EventCount("LoadSceneComplete_MainScene"), 1);
    auto* lobby = GlobalData::FindObjectScript<MainPopup>("MainPopup");
    ASSERT_NE(lobby, nullptr);
    game->Step(5);
    int members = 0;
    for (const auto& member : lobby->slotUnits)
        members += member ? 1 : 0;
    EXPECT_EQ(members, 3) << "the campaign party from the server";

    auto* stages = engine::FindObjectOfType<StagePopup>();
    ASSERT_NE(stages, nullptr);
    game->finger.Click("StageBtn");
    game->Step(2);
    ASSERT_TRUE(stages->popupActive()) << "the campaign button opens the stage list";
    game->finger.Click("DoneBtn");
    game->Step(2);
    ASSERT_FALSE(stages->popupActive());
    EXPECT_EQ(data.choiceStage, 1) << "the furthest stage is chosen";

    const int energy = data.goodsinfo.nowEnergy;
    game->finger.Click("BattleBtn");
    ASSERT_TRUE(Arrive("InGameScene")) << "the active scene is " << GameWorld::ActiveScene();
    EXPECT_EQ(data.goodsinfo.nowEnergy, energy - 5);
    EXPECT_EQ(data.enterUnits.size(), 3u);
    EXPECT_EQ(game->EventCount("LoadSceneComplete_InGameScene"), 1);
    for (const std::string& name : game->Events())
        EXPECT_EQ(name.find("Server_"), std::string::npos) << name;
}

} // namespace
} // namespace gameserver::test
