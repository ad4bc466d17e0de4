// A monster collection reward claimed against the local game server: the claim's currency push
// reaches the server through the real queue and transport, and the server's gem count includes the
// 3 gems; a second claim of the same monster pays nothing there either.
#include "TestServer.h"
#include "network/NetWorkFixture.h"

#include "../ui/ShippedGame.h"
#include "common/BaseSave.h"
#include "popups/collection/CollectionManager.h"
#include "popups/collection/CollectionSlot.h"
#include "popups/collection/MonsterCollection.h"
#include "scenes/PartyScreens.h"
#include "scenes/UiKit.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace gameserver::test::gameserver_CollectionEndToEndTest {
namespace {

using T = NetWorkURLType;

class CollectionEndToEndTest : public NetWorkFixture {
protected:
    CollectionEndToEndTest() {
        NetWorkManager::Settings().SetBaseUrl(game.server().BaseUrl());
        manager().Clear();
        manager().SetOverlay(overlay);
        manager().SetAnalytics(&analytics);
        data().token = game.Guest();
        ui::test::LoadShippedTables(world);
    }
    ~CollectionEndToEndTest() override {
        UserData::Instance().Clear();
        DataManager::Instance().Clear();
    }
    int ServerGems() { return game.Call(T::Get_Moneys, {}, data().token).body.GetInt("vel"); }

    TestServer game;
};

TEST_F(CollectionEndToEndTest, TheServersGemCountIncludesTheClaimedGems) {
    Queue(T::Get_Moneys, {}, {}, HTTPMethods::GET);
    ASSERT_TRUE(StepUntilIdle());
    const int before = ServerGems();
    ASSERT_EQ(data().goodsinfo.vel, before);
    std::vector<std::int32_t> stored(GameDefine::EnemySize, MonsterCollection::NotMet);
    stored[4] = MonsterCollection::Met;
    BaseSave::SaveBinary(MonsterCollection::SaveKey, stored);

    BuildCollectionManager(UiKit::Canvas("Canvas", 0)->transform());
    world.Step(2);
    auto* collection = GlobalData::FindObjectScript<CollectionManager>("CollectionManager");
    ASSERT_NE(collection, nullptr);
    ASSERT_EQ(collection->scrollslots.size(), 1u);
    auto* slot = collection->scrollslots[0]->GetComponent<CollectionSlot>();
    slot->GetJem();
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(ServerGems(), before + CollectionSlot::ClaimGems);
    slot->GetJem();
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(ServerGems(), before + CollectionSlot::ClaimGems);
    EXPECT_TRUE(analytics.events.empty()) << analytics.events[0].name;
}

} // namespace
} // namespace gameserver::test::gameserver_CollectionEndToEndTest
