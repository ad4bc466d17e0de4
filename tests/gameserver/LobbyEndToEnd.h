#pragma once

#include "network/GameWorld.h"

#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "gameserver/GameServer.h"
#include "network/NetWorkManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace gameserver::test {

// A device and the local game server for one test, each on a temporary folder: the game runs on the
// device from its first scene with the game's own scenes, as often as the test starts it, and talks
// to the server over loopback with the real request queue, transport and reply conversion.
class LobbyEndToEnd : public ::testing::Test {
protected:
    LobbyEndToEnd() : device(TemporaryFolder("device")), serverData(TemporaryFolder("server")) {
        GameServerOptions options;
        options.port = 0;
        options.dataFolder = serverData;
        server = std::make_unique<GameServer>(options);
    }
    ~LobbyEndToEnd() override {
        game.reset();
        server.reset();
        NetWorkManager::Settings() = NetWorkSettings();
        std::error_code ignored;
        std::filesystem::remove_all(device, ignored);
        std::filesystem::remove_all(serverData, ignored);
    }

    static std::filesystem::path TemporaryFolder(const char* name) {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        return pattern;
    }

    // One run of the app, a new process with the device's files, until it settles in `scene` with an
    // idle queue.
    bool Run(const std::string& scene) {
        game.reset();
        game = std::make_unique<network::test::GameWorld>(
            [](float) { std::this_thread::sleep_for(std::chrono::microseconds(500)); });
        RegisterGameScenes();
        engine::Application::SetPersistentDataPath(device.string());
        engine::Prefs::UseFile(device / "prefs.json");
        NetWorkManager::Settings() = NetWorkSettings();
        NetWorkManager::Settings().SetBaseUrl(server->BaseUrl());
        NetWorkManager::Instance().Clear();
        engine::SceneManager::LoadScene(FirstScene);
        return game->ArriveIn(scene, 3000) && Idle();
    }
    bool Idle() {
        return game->StepUntil([] { return NetWorkManager::Instance().currentLoadCountIsZero(); }, 2000);
    }
    // A click on the active object of that name, or on a button's place, and the requests it sends
    // answered.
    void Click(const std::string& name) {
        game->finger.Click(name);
        ASSERT_TRUE(Idle()) << name;
        game->Step();
    }
    void ClickAt(const engine::GameObject& button) {
        game->finger.Click(engine::test::UiDriver::ScreenPoint(button));
        ASSERT_TRUE(Idle()) << button.name;
        game->Step();
    }

    std::filesystem::path device;
    std::filesystem::path serverData;
    std::unique_ptr<GameServer> server;
    std::unique_ptr<network::test::GameWorld> game;
};

} // namespace gameserver::test
