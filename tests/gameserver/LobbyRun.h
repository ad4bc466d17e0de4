#pragma once

// The game against the local game server, run by clicks as a player runs it: a device and the server,
// each on a temporary folder; each run starts the app on the device from its first scene, with the
// game's own scenes and the real request queue, transport and reply conversion. The server keeps its
// time on a clock the test moves (days at UTC midnight), or on the wall clock when the fixture is
// given no starting time.

#include "LobbyTutorialsDone.h"
#include "network/GameWorld.h"

#include "TestServer.h"

#include "engine/core/ScriptedClock.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "gameserver/GameServer.h"
#include "network/NetWorkManager.h"
#include "support/UiDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace gameserver::test {

class LobbyRun : public ::testing::Test {
protected:
    static engine::DateTime DefaultStart() { return {2025, 3, 10, 9, 0, 0, engine::DateTimeKind::Utc}; }

    explicit LobbyRun(std::optional<engine::DateTime> serverStart = DefaultStart())
        : device(Folder("device")), serverData(Folder("server")) {
        GameServerOptions options;
        options.port = 0;
        options.dataFolder = serverData;
        if (serverStart) {
            clock = std::make_shared<engine::ScriptedClock>(*serverStart);
            options.clock = clock;
            options.localOffset = engine::TimeSpan();
        }
        server = std::make_unique<GameServer>(options);
    }
    ~LobbyRun() override {
        game.reset();
        server.reset();
        NetWorkManager::Settings() = NetWorkSettings();
        std::error_code ignored;
        std::filesystem::remove_all(device, ignored);
        std::filesystem::remove_all(serverData, ignored);
    }

    static std::filesystem::path Folder(const char* name) {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        return pattern;
    }

    // One run of the app from its first scene, until it settles in `scene` with an idle queue;
    // `remote` is the remote configuration of the run.
    bool Run(const std::string& scene, std::map<std::string, std::string> remote = {}) {
        game.reset();
        game = std::make_unique<network::test::GameWorld>(
            [](float) { std::this_thread::sleep_for(std::chrono::microseconds(500)); });
        RegisterGameScenes();
        engine::Application::SetPersistentDataPath(device.string());
        engine::Prefs::UseFile(device / "prefs.json");
        game->scope.service->SetRemoteValues(std::move(remote));
        NetWorkManager::Settings() = NetWorkSettings();
        NetWorkManager::Settings().SetBaseUrl(server->BaseUrl());
        NetWorkManager::Instance().Clear();
        engine::SceneManager::LoadScene(FirstScene);
        return game->ArriveIn(scene, 3000) && Idle();
    }
    // A new guest: the first run goes into the campaign battle, where the stage is cleared; the next
    // run settles in the lobby.
    bool NewPlayerInLobby() {
        if (!Run("InGameScene")) return false;
        UserData::Instance().SaveUserData(NetWorkURLType::POST_ClearMainStageInfo);
        ReportLobbyTutorialsDone();
        return Idle() && Run("MainScene");
    }
    bool Idle() {
        return game->StepUntil([] { return NetWorkManager::Instance().currentLoadCountIsZero(); }, 2000);
    }
    // A click on the object of that name, then the frames of its press and its requests.
    void Click(const std::string& name) {
        game->finger.Click(name);
        Settle();
    }
    void Click(const engine::GameObject& object) {
        game->finger.Click(engine::test::UiDriver::ScreenPoint(object));
        Settle();
    }
    void Settle() {
        game->Step(2);
        ASSERT_TRUE(Idle());
        game->Step(2);
    }
    // Opens the lobby's side menu, where the quest, mail and offline buttons are.
    void OpenSideMenu() { Click("AllMenuOpenBtn"); }
    void ExpectNoFailure() const {
        for (const std::string& name : game->Events())
            EXPECT_EQ(name.find("_Fail"), std::string::npos) << name;
    }

    // What the server answers the player's own request of that endpoint, asked beside the game.
    TestServer::Reply Ask(NetWorkURLType type, std::vector<RequestValue> values = {}) const {
        return TestServer::CallAt(server->BaseUrl(), type, std::move(values), data().token);
    }

    static UserData& data() { return UserData::Instance(); }
    static Goodsinfo& goods() { return UserData::Instance().goodsinfo; }

    std::filesystem::path device;
    std::filesystem::path serverData;
    // The server's clock; none when it runs on the wall clock.
    std::shared_ptr<engine::ScriptedClock> clock;
    std::unique_ptr<GameServer> server;
    std::unique_ptr<network::test::GameWorld> game;
};

} // namespace gameserver::test
