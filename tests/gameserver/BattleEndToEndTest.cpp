// Battles against the local game server in a headless world, with the game's own scenes: a new
// guest's first campaign battle and its result, then the lobby's stage panel into the next battle
// and back, each battle played by auto play and left through the result's button; the rewards the
// results granted show in the lobby, and a later start of the app reads them from the server.
#include "LobbyTutorialsDone.h"
#include "network/GameWorld.h"

#include "BattlePlay.h"
#include "GameWindow.h"

#include "battle/BattleRunner.h"
#include "battle/hud/ResurrectionPopup.h"
#include "battle/loot/CardManager.h"
#include "battle/result/StageRewardPopup.h"
#include "battle/squad/PlayerManager.h"
#include "battle/unit/UnitManager.h"
#include "common/MyTime.h"
#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "gameserver/GameServer.h"
#include "network/NetWorkManager.h"
#include "support/UiDriver.h"
#include "ui/StagePopup.h"
#include "ui/UserManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace gameserver::test::gameserver_BattleEndToEndTest {
namespace {

using network::test::GameWorld;
using namespace std::chrono_literals;

class BattleEndToEndTest : public ::testing::Test {
protected:
    BattleEndToEndTest() : device(TemporaryFolder("device")), serverData(TemporaryFolder("server")) {
        GameServerOptions options;
        options.port = 0;
        options.dataFolder = serverData;
        server = std::make_unique<GameServer>(options);
    }
    ~BattleEndToEndTest() override {
        game.reset();
        server.reset();
        engine::Debug::SetEcho(true);
        GameStatic::isAutoMode = false;
        NetWorkManager::Settings() = NetWorkSettings();
        std::error_code ignored;
        std::filesystem::remove_all(device, ignored);
        std::filesystem::remove_all(serverData, ignored);
    }

    // One start of the app on the device, from its first scene until it settles in `scene`.
    bool Start(const std::string& scene) {
        game.reset();
        game = std::make_unique<GameWorld>([](float) { std::this_thread::sleep_for(200us); });
        RegisterGameScenes();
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

    // The battle plays itself to its result; once the result's buttons unlock, its "DoneBtn" leads back
    // to the lobby. Returns the gold the result granted.
    int PlayToTheLobby() {
        const StageRewardPopup* result = PlayToResult(*game, 60 * 60 * 6);
        if (!result) return 0;
        EXPECT_NE(GameStatic::gameClear, GameState::None);
        const int gold = GrantedGold(*result);
        game->finger.Click("DoneBtn");
        EXPECT_TRUE(Arrive("MainScene")) << "the active scene is " << GameWorld::ActiveScene();
        return gold;
    }

    // The gold the lobby's top bar shows.
    static std::string LobbyGold() {
        const auto* top = engine::FindObjectOfType<UserManager>();
        return top && top->textBoxes.size() > 4 && top->textBoxes[4].textBoxes ? top->textBoxes[4].textBoxes->text : "";
    }

    std::filesystem::path device;
    std::filesystem::path serverData;
    std::unique_ptr<GameServer> server;
    std::unique_ptr<GameWorld> game;
};

TEST_F(BattleEndToEndTest, TheLobbysStagePanelLeadsIntoABattleWhoseResultGrantsRewardsTheLobbyShows) {
    GameStatic::isAutoMode = true;
    // A new guest goes from the login straight into the first campaign battle.
    ASSERT_TRUE(Start("InGameScene")) << "the active scene is " << GameWorld::ActiveScene();
    ReportLobbyTutorialsDone();
    UserData& data = UserData::Instance();
    const int startGold = data.goodsinfo.gold;
    const int firstLoot = PlayToTheLobby();
    EXPECT_GT(firstLoot, 0) << "the run collected gold";
    EXPECT_EQ(data.goodsinfo.gold, startGold + firstLoot);
    EXPECT_EQ(LobbyGold(), std::to_string(data.goodsinfo.gold)) << "the lobby shows the gold the result granted";

    // From the lobby: the campaign button opens the stage list, its close button closes it, and the
    // battle button enters the chosen stage.
    ASSERT_TRUE(engine::FindObjectOfType<StagePopup>());
    game->finger.Click("StageBtn");
    game->Step(2);
    game->finger.Click("DoneBtn");
    game->Step(2);
    const int energy = data.goodsinfo.nowEnergy;
    const int stage = data.choiceStage;
    game->finger.Click("BattleBtn");
    ASSERT_TRUE(Arrive("InGameScene")) << "the active scene is " << GameWorld::ActiveScene();
    EXPECT_EQ(data.goodsinfo.nowEnergy, energy - 5);
    EXPECT_EQ(data.choiceStage, stage);
    const int gold = data.goodsinfo.gold;
    const int secondLoot = PlayToTheLobby();
    EXPECT_GT(secondLoot, 0);
    EXPECT_EQ(data.goodsinfo.gold, gold + secondLoot);
    EXPECT_EQ(LobbyGold(), std::to_string(data.goodsinfo.gold));
    for (const std::string& name : game->Events())
        EXPECT_EQ(name.find("Server_"), std::string::npos) << name;
    const int kept = data.goodsinfo.gold;

    // The next start of the app logs in with the stored token and reads the rewards back from the
    // server (a player still on the first stage goes straight into its battle again).
    const bool first = data.userInfo.campaignStage == 0;
    ASSERT_TRUE(Start(first ? "InGameScene" : "MainScene")) << "the active scene is " << GameWorld::ActiveScene();
    EXPECT_EQ(UserData::Instance().goodsinfo.gold, kept);
}

// The game program in a window plays the first campaign stage by mouse: the player drags the squad
// sideways, switches auto play on and speeds the battle up, takes a reward card or a revival when one
// is offered, and at the result clicks its button back to the lobby. Where the controls lie comes
// from the same battle laid out headless; what happens in the window is read from the analytics log
// the program writes on the device.
TEST_F(BattleEndToEndTest, TheGameProgramInAWindowPlaysACampaignStageByMouse) {
    if (!Installed("Xvfb") || !Installed("xdotool") || !Installed("xwd"))
        GTEST_SKIP() << "needs Xvfb, xdotool and xwd (scripts/setup installs them)";
    // The headless layout's log is of no use here; muted, a failure's message comes first in the
    // test's output.
    engine::Debug::SetEcho(false);
    // A new guest on this device: the login takes it into the first stage, here and in the window.
    ASSERT_TRUE(Start("InGameScene")) << "the active scene is " << GameWorld::ActiveScene();
    engine::Vector2 autoToggle, speed, done;
    ASSERT_TRUE(engine::test::UiDriver::FindPoint("AutoModeToggle", autoToggle));
    ASSERT_TRUE(engine::test::UiDriver::FindPoint("SpeedModeBtn", speed));
    const engine::Vector3 start = engine::Camera::main()->WorldToScreenPoint(PlayerManager::SpawnPoint);
    const engine::Vector2 squad{start.x, start.y};
    // Where a control lies while its popup shows.
    const auto shownPoint = [this](engine::GameObject& panel, const char* control, engine::Vector2& point) {
        panel.SetActive(true);
        game->Step();
        const bool found = engine::test::UiDriver::FindPoint(control, point);
        panel.SetActive(false);
        return found;
    };
    engine::Vector2 card, revival;
    auto* cards = engine::FindObjectOfType<CardManager>();
    ASSERT_NE(cards, nullptr);
    ASSERT_TRUE(shownPoint(*cards->cardUI, "CardSlot1", card));
    auto* revive = engine::FindObjectOfType<ResurrectionPopup>();
    ASSERT_NE(revive, nullptr);
    ASSERT_TRUE(shownPoint(*revive->popuppanel, "ChoiceBtn1", revival));
    auto* result = engine::FindObjectOfType<StageRewardPopup>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(shownPoint(*result->popuppanel, "DoneBtn", done));
    game.reset();
    engine::Debug::SetEcho(true);

    // A small display keeps the software-drawn window cheap, so that the battle runs near its pace
    // in the sanitizer build.
    GameWindow window(device, server->BaseUrl(), "540x960");
    ASSERT_TRUE(window.started());
    ASSERT_TRUE(window.Logged("LoadSceneComplete_InGameScene", 240s))
        << "the program reaches the battle" << window.LogTail();
    ASSERT_TRUE(window.FindWindow());
    // The overlay fades out for about a second after the scene is in.
    std::this_thread::sleep_for(3s);
    ASSERT_TRUE(window.Drag(squad, squad + engine::Vector2{260.0f, 0.0f}));
    ASSERT_TRUE(window.Drag(squad + engine::Vector2{260.0f, 0.0f}, squad - engine::Vector2{200.0f, 0.0f}));
    ASSERT_TRUE(window.Click(autoToggle));
    ASSERT_TRUE(window.Click(speed));
    ASSERT_TRUE(window.Click(speed));
    // A reward card or a revival offered on the way is taken with a tap on the middle card (both hold
    // the game clock until the player chooses); the taps land on the field when none is offered. The stage takes about a minute and a half here; a loaded machine
    // draws the sanitizer build's window far slower, so the wait allows up to eight minutes.
    bool finished = false;
    for (int wait = 0; wait < 96 && !finished; ++wait) {
        finished = window.Logged("QV_Stage_000_FINISH", 5s);
        if (!finished) {
            ASSERT_TRUE(window.Click(card));
            ASSERT_TRUE(window.Click(revival));
        }
    }
    ASSERT_TRUE(finished) << "the stage reaches its end" << window.LogTail();
    // The result's buttons unlock once its requests are answered; a click before that does nothing.
    bool back = false;
    for (int attempt = 0; attempt < 20 && !back; ++attempt) {
        std::this_thread::sleep_for(2s);
        ASSERT_TRUE(window.Click(done));
        back = window.Logged("LoadSceneComplete_MainScene", 3s);
    }
    EXPECT_TRUE(back) << "the result's button leads back to the lobby" << window.LogTail();
}

} // namespace
} // namespace gameserver::test::gameserver_BattleEndToEndTest
