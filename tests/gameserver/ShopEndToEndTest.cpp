// The lobby's shop against the local game server: a daily offer bought with gems and a gold exchange,
// by clicks, with the real request queue, transport and reply conversion; the next login reads the
// same balances, and the offer stays sold out on the device.
#include "network/GameWorld.h"

#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "gameserver/GameServer.h"
#include "network/NetWorkManager.h"
#include "popups/shop/ShopPopup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace gameserver::test {
namespace {

using network::test::GameWorld;

class ShopEndToEndTest : public ::testing::Test {
protected:
    ShopEndToEndTest() : device(Folder("device")), serverData(Folder("server")) {
        GameServerOptions options;
        options.port = 0;
        options.dataFolder = serverData;
        server = std::make_unique<GameServer>(options);
    }
    ~ShopEndToEndTest() override {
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

    // One run of the app on the device from its first scene, until it settles in `scene` with an idle
    // queue.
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
        game->Step(2);
        ASSERT_TRUE(Idle()) << name;
    }

    static Goodsinfo& goods() { return UserData::Instance().goodsinfo; }

    std::filesystem::path device;
    std::filesystem::path serverData;
    std::unique_ptr<GameServer> server;
    std::unique_ptr<GameWorld> game;
};

TEST_F(ShopEndToEndTest, TheNextLoginReadsTheBalancesTheShopLeft) {
    // A new guest's first run goes into the campaign battle; there it clears stage 0 and comes by
    // 1000 gems.
    ASSERT_TRUE(Run("InGameScene")) << "the active scene is " << GameWorld::ActiveScene();
    UserData::Instance().SaveUserData(NetWorkURLType::POST_ClearMainStageInfo);
    goods().vel = 1000;
    UserData::Instance().SaveUserData(NetWorkURLType::POST_UseMoneys);
    ASSERT_TRUE(Idle());

    ASSERT_TRUE(Run("MainScene")) << "the active scene is " << GameWorld::ActiveScene();
    ASSERT_EQ(goods().vel, 1000);
    const int gold = goods().gold;
    Click("StoreTogle");
    auto& shop = *GlobalData::FindObjectScript<ShopPopup>("ShopPopup");
    ASSERT_TRUE(shop.popupActive());
    const int price = shop.dailyPrice[2];
    ASSERT_GT(price, 0);
    Click("DayMarket3");
    EXPECT_TRUE(UserData::Instance().dailyShopbuy[2]);
    EXPECT_EQ(goods().vel, 1000 - price);
    // The top bar's gold button shows the gold exchange.
    Click("Gold");
    game->Step(30);
    Click("Gold3");
    EXPECT_EQ(goods().vel, 1000 - price - 300);
    EXPECT_EQ(goods().gold, gold + 30000);
    for (const std::string& name : game->Events())
        EXPECT_EQ(name.find("Server_"), std::string::npos) << name;
    const int leftGold = goods().gold;
    const int leftGems = goods().vel;

    // The next login with the stored token.
    ASSERT_TRUE(Run("MainScene")) << "the active scene is " << GameWorld::ActiveScene();
    EXPECT_EQ(goods().gold, leftGold);
    EXPECT_EQ(goods().vel, leftGems);
    auto& again = *GlobalData::FindObjectScript<ShopPopup>("ShopPopup");
    EXPECT_EQ(again.textBoxes[ShopPopup::FirstPriceText + 2].textBoxes->text, "Sold Out");
}

} // namespace
} // namespace gameserver::test
