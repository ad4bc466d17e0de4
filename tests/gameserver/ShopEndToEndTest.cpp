// The lobby's shop and package window against the local game server, by clicks, with the real
// request queue, transport and reply conversion: a daily offer bought with gems and a gold exchange,
// whose balances the next login reads; a ten-draw of each kind, whose units and equipment the lobby
// then holds; and packages, bought for good, for the day or for the week as the server's clock goes.
#include "LobbyRun.h"

#include "common/DataManager.h"
#include "common/GameDefine.h"
#include "popups/package/PackageTabPopup.h"
#include "popups/shop/RewardSlot.h"
#include "popups/shop/ShopPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace gameserver::test::gameserver_ShopEndToEndTest {
namespace {

using network::test::GameWorld;

class ShopEndToEndTest : public LobbyRun {
protected:
    ShopEndToEndTest() : LobbyRun(engine::DateTime(2025, 3, 12, 9, 0, 0, engine::DateTimeKind::Utc)) {}

    void Click(const std::string& name) {
        game->finger.Click(name);
        game->Step(2);
        ASSERT_TRUE(Idle()) << name;
    }

    // A new guest's first run, through the campaign battle it goes into, then a stage clear and the
    // currencies given, so that the next run goes into the lobby.
    void NewPlayerWith(int gold, int gems) {
        ASSERT_TRUE(Run("InGameScene")) << "the active scene is " << GameWorld::ActiveScene();
        UserData::Instance().SaveUserData(NetWorkURLType::POST_ClearMainStageInfo);
        ReportLobbyTutorialsDone();
        goods().gold = gold;
        goods().vel = gems;
        UserData::Instance().SaveUserData(NetWorkURLType::POST_UseMoneys);
        ASSERT_TRUE(Idle());
    }
    void ExpectNoFailedRequest() const {
        for (const std::string& name : game->Events())
            EXPECT_EQ(name.find("Server_"), std::string::npos) << name;
    }
    static PackageTabPopup& Tab(int index) {
        return *GlobalData::FindObjectScript<PackageTabPopup>(PackageTabPopup::Tabs.at(index).name);
    }
    // Whether the tab's buy button can be pressed, once the tab shows.
    bool OnSale(int tab, const std::string& button) {
        const bool shown = game->StepUntil([tab] { return Tab(tab).popupActive(); }, 600);
        EXPECT_TRUE(shown) << tab;
        game->Step();
        return shown && Tab(tab).GetButton(button)->interactable();
    }
};

TEST_F(ShopEndToEndTest, TheNextLoginReadsTheBalancesTheShopLeft) {
    // A new guest's first run goes into the campaign battle; there it clears stage 0 and comes by
    // 1000 gems.
    ASSERT_TRUE(Run("InGameScene")) << "the active scene is " << GameWorld::ActiveScene();
    UserData::Instance().SaveUserData(NetWorkURLType::POST_ClearMainStageInfo);
    ReportLobbyTutorialsDone();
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

TEST_F(ShopEndToEndTest, ATenDrawOfEachKindBringsTenRewardsTheTablesHoldAndTheLobbyThenHoldsThem) {
    NewPlayerWith(200000, 5000);
    ASSERT_TRUE(Run("MainScene")) << "the active scene is " << GameWorld::ActiveScene();
    Click("StoreTogle");
    auto& shop = *GlobalData::FindObjectScript<ShopPopup>("ShopPopup");
    const DataManager& tables = DataManager::Instance();
    for (const ShopPopup::DrawKind& kind : ShopPopup::DrawKinds) {
        const std::string button(kind.tenButton);
        const auto held = [](ItemType type, int index) {
            const auto& lists = UserData::Instance().ownItemList.at(type);
            const auto list = lists.find(index);
            return list == lists.end() ? 0 : static_cast<int>(list->second.size());
        };
        std::map<std::pair<ItemType, int>, int> before;
        for (int index = 0; index < 15; ++index)
            for (ItemType type : {ItemType::Unit, ItemType::Equipment})
                before[{type, index}] = held(type, index);

        game->finger.Click(button);
        ASSERT_TRUE(game->StepUntil([&] { return shop.gacha->gameObject()->activeSelf(); }, 600)) << button;
        game->finger.Click("SkipBtn");
        ASSERT_TRUE(game->StepUntil([&] { return shop.isDirecting; }, 3000)) << button;
        ASSERT_EQ(shop.currentScrollNum, 10) << button;

        std::map<std::pair<ItemType, int>, int> drawn;
        for (int slot = 0; slot < shop.currentScrollNum; ++slot) {
            const RewardInfo& reward = *shop.Scrollslots()[slot]->GetComponent<RewardSlot>()->ThisRewardInfo();
            const std::string what = button + " result " + std::to_string(slot);
            switch (reward.rewardType) {
            case RewardType::Piece:
                EXPECT_TRUE(reward.rewardKind < GameDefine::HeroUnitSize &&
                            tables.playerDatas->contains(reward.rewardKind))
                    << what;
                break;
            case RewardType::Unit:
                ++drawn[{ItemType::Unit, reward.rewardKind}];
                EXPECT_TRUE(tables.playerDatas->contains(GameDefine::NormalUnitStartIndex + reward.rewardKind)) << what;
                break;
            case RewardType::Equipment:
                ++drawn[{ItemType::Equipment, reward.rewardKind}];
                EXPECT_TRUE(std::any_of(tables.equipmentInfos->begin(), tables.equipmentInfos->end(),
                                        [&](const auto& row) { return row->itemIndex == reward.rewardKind; }))
                    << what;
                break;
            case RewardType::Scroll:
            case RewardType::Tiket:
                EXPECT_GE(reward.rewardKind, 0) << what;
                break;
            default:
                ADD_FAILURE() << what << ": a reward of type " << static_cast<int>(reward.rewardType);
            }
        }
        // The refreshes after the reveal brought the drawn units and equipment into the lists.
        for (const auto& [item, count] : drawn)
            EXPECT_EQ(held(item.first, item.second), before[item] + count)
                << button << ": kind " << item.second << (item.first == ItemType::Unit ? " unit" : " equipment");
        Click("DoneBtn");
    }
    ExpectNoFailedRequest();
}

// A taken package reads as bought at the next opening; a daily package is offered again once the
// server's day has changed and the lobby has started again, a beginner package never.
TEST_F(ShopEndToEndTest, PackagesStayBoughtForTheirPeriodAsTheServersClockGoes) {
    NewPlayerWith(0, 0);
    ASSERT_TRUE(Run("MainScene")) << "the active scene is " << GameWorld::ActiveScene();
    Click("PackageBtn");
    ASSERT_TRUE(OnSale(PackageTabPopup::Beginner, "BuyBtn0"));
    Click("BuyBtn0");
    Click("DoneBtn");
    EXPECT_FALSE(Tab(PackageTabPopup::Beginner).GetButton("BuyBtn0")->interactable());
    Click("Tab1");
    ASSERT_TRUE(OnSale(PackageTabPopup::Daily, "BuyBtn2"));
    Click("BuyBtn2");
    Click("DoneBtn");

    const struct Case {
        const char* what;
        engine::TimeSpan later;
        bool beginnerOnSale;
        bool dailyOnSale;
    } cases[] = {
        {"the same day", engine::TimeSpan(), false, false},
        {"the next day", engine::TimeSpan(1, 0, 0, 0), false, true},
    };
    for (const Case& c : cases) {
        clock->Advance(c.later);
        ASSERT_TRUE(Run("MainScene")) << c.what;
        Click("PackageBtn");
        EXPECT_EQ(OnSale(PackageTabPopup::Beginner, "BuyBtn0"), c.beginnerOnSale) << c.what;
        EXPECT_TRUE(OnSale(PackageTabPopup::Beginner, "BuyBtn1")) << c.what;
        Click("Tab1");
        EXPECT_EQ(OnSale(PackageTabPopup::Daily, "BuyBtn2"), c.dailyOnSale) << c.what;
        EXPECT_TRUE(OnSale(PackageTabPopup::Daily, "BuyBtn3")) << c.what;
    }
    ExpectNoFailedRequest();
}

} // namespace
} // namespace gameserver::test::gameserver_ShopEndToEndTest
