// The lobby's hero tab against the local game server: a hero unlocked from its pieces, levelled up
// and tiered up by clicks, with the real request queue, transport and reply conversion; the next
// login downloads the same heroes.
#include "LobbyTutorialsDone.h"
#include "network/GameWorld.h"

#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "gameserver/GameServer.h"
#include "network/NetWorkManager.h"
#include "popups/hero/GetCharAnimation.h"
#include "popups/hero/HeroPopup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace gameserver::test {
namespace {

using engine::test::UiDriver;
using network::test::GameWorld;

std::filesystem::path TemporaryFolder(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    return pattern;
}

// What the hero list holds of one hero.
struct HeroState {
    bool own;
    int level, tier, pieces;
    bool operator==(const HeroState&) const = default;
};
std::vector<HeroState> Heroes() {
    std::vector<HeroState> heroes;
    for (const std::shared_ptr<Unit>& hero : UserData::Instance().heroList)
        heroes.push_back({hero->isOwn, hero->level, hero->tier, hero->piece});
    return heroes;
}

class HeroEndToEndTest : public ::testing::Test {
protected:
    HeroEndToEndTest() : device(TemporaryFolder("device")), serverData(TemporaryFolder("server")) {
        GameServerOptions options;
        options.port = 0;
        options.dataFolder = serverData;
        server = std::make_unique<GameServer>(options);
    }
    ~HeroEndToEndTest() override {
        game.reset();
        server.reset();
        NetWorkManager::Settings() = NetWorkSettings();
        std::error_code ignored;
        std::filesystem::remove_all(device, ignored);
        std::filesystem::remove_all(serverData, ignored);
    }

    // One run of the app on the device from its first scene with the game's own scenes, until it
    // settles in `scene` with an idle queue.
    bool Run(const std::string& scene) {
        game.reset();
        game = std::make_unique<GameWorld>([](float) { std::this_thread::sleep_for(std::chrono::microseconds(500)); });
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
    void Click(const std::string& name) {
        game->finger.Click(name);
        ASSERT_TRUE(Idle()) << name;
        game->Step();
    }
    void ClickSlot(HeroPopup& heroes, int hero) {
        for (const auto& listed : heroes.scrollslots)
            if (HeroSlot* slot = listed->GetComponent<HeroSlot>(); slot->unit->index == hero) {
                game->finger.Click(UiDriver::ScreenPoint(*slot->btns[0]->gameObject()));
                game->Step();
                return;
            }
        FAIL() << "hero " << hero << " is not listed";
    }

    std::filesystem::path device;
    std::filesystem::path serverData;
    std::unique_ptr<GameServer> server;
    std::unique_ptr<GameWorld> game;
};

TEST_F(HeroEndToEndTest, TheNextLoginDownloadsTheHeroesAsTheHeroTabLeftThem) {
    // A new guest's first run goes into the campaign battle; there it clears stage 0, gains some
    // account levels, and earns 50 pieces of hero 3 and 10 hero scrolls.
    ASSERT_TRUE(Run("InGameScene")) << "the active scene is " << GameWorld::ActiveScene();
    // Each run starts from a player state of its own.
    const auto data = []() -> UserData& { return UserData::Instance(); };
    ASSERT_FALSE(data().heroList[3]->isOwn);
    data().SaveUserData(NetWorkURLType::POST_ClearMainStageInfo);
    ReportLobbyTutorialsDone();
    UserData::Request(NetWorkURLType::POST_UserLevelAndExpProcess, HTTPMethods::POST, {1000});
    data().heroList[3]->piece = 50;
    data().heroList[3]->SaveHero();
    data().goodsinfo.experienceScroll[1] = 10;
    data().SaveUserData(NetWorkURLType::POST_UnitExpAndTickets);
    ASSERT_TRUE(Idle());
    ASSERT_GE(data().userInfo.userLevel, 3);

    ASSERT_TRUE(Run("MainScene")) << "the active scene is " << GameWorld::ActiveScene();
    ASSERT_EQ(data().heroList[3]->piece, 50);
    Click("HeroTogle");
    auto& heroes = *GlobalData::FindObjectScript<HeroPopup>("HeroPopup");
    ASSERT_TRUE(heroes.popupActive());

    // Unlock: 10 pieces, and the reveal plays over the lobby until its button closes it.
    ClickSlot(heroes, 3);
    ASSERT_TRUE(heroes.isOwnPopup->activeSelf());
    Click("IsOwnBtn");
    GetCharAnimation& card = *heroes.getCharAnimation;
    ASSERT_TRUE(game->StepUntil([&card] { return card.btns[0]->activeSelf(); }, 600));
    Click("GetCharCloseBtn");

    // Selected, it levels up on 2 scrolls and tiers up on 20 pieces.
    ClickSlot(heroes, 3);
    ASSERT_EQ(heroes.ChoiceHeroUnit()->unit->index, 3);
    Click("LevelUpBtn");
    Click("TierUpBtn");
    const HeroState expected{true, 2, 1, 20};
    EXPECT_EQ(Heroes()[3], expected);
    EXPECT_EQ(data().goodsinfo.experienceScroll[1], 8);
    EXPECT_EQ(data().ownItemList[ItemType::Material][2][3]->count, 20) << "the piece material follows the hero";
    const std::vector<HeroState> before = Heroes();
    for (const std::string& name : game->Events())
        EXPECT_EQ(name.find("Server_"), std::string::npos) << name;

    // The next login with the stored token.
    ASSERT_TRUE(Run("MainScene")) << "the active scene is " << GameWorld::ActiveScene();
    EXPECT_EQ(Heroes(), before);
    EXPECT_EQ(Heroes()[3], expected);
    EXPECT_EQ(data().goodsinfo.experienceScroll[1], 8);
    EXPECT_EQ(data().ownItemList[ItemType::Material][2][3]->count, 20);
}

} // namespace
} // namespace gameserver::test
