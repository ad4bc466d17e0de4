// The offline screen against the local game server with its clock moved on: the screen shows the
// minutes the server counted, the claim grants them, and the next refresh counts from the claim.
#include "LobbyRun.h"

#include "popups/offline/OfflineIncome.h"
#include "popups/offline/OfflinePopupMgr.h"
#include "popups/offline/OfflineRewardPopupMgr.h"

namespace gameserver::test::gameserver_OfflineEndToEndTest {
namespace {

using OfflineEndToEndTest = LobbyRun;

TEST_F(OfflineEndToEndTest, TheServersOfflineTimeIsShownClaimedAndCountedAnew) {
    ASSERT_TRUE(NewPlayerInLobby()) << "the active scene is " << network::test::GameWorld::ActiveScene();
    clock->Advance(engine::TimeSpan(2, 5, 0));
    ASSERT_TRUE(Run("MainScene"));
    EXPECT_TRUE(GameStatic::notifys[static_cast<std::size_t>(Notifys::Offline)]) << "two items collected";
    const int gold = goods().gold;

    OpenSideMenu();
    Click("OfflineBtn");
    auto& screen = *GlobalData::FindObjectScript<OfflinePopupMgr>("OfflinePopupMgr");
    ASSERT_TRUE(screen.popupActive());
    EXPECT_EQ(screen.offlineTime, 125);
    EXPECT_EQ(screen.CollectedItems(), 2);
    const int worth = screen.getGold;
    EXPECT_EQ(worth, OfflineIncome::Gold(125, data().userInfo.campaignStage));
    Click("GetBtn");
    EXPECT_FALSE(screen.popupActive());
    EXPECT_GE(goods().gold, gold + worth);
    auto& claimed = *GlobalData::FindObjectScript<OfflineRewardPopupMgr>("OfflineRewardPopupMgr");
    EXPECT_TRUE(claimed.popupActive());
    EXPECT_FALSE(GameStatic::notifys[static_cast<std::size_t>(Notifys::Offline)]);
    Click("DoneBtn");
    EXPECT_FALSE(claimed.popupActive());
    ExpectNoFailure();

    Click("OfflineBtn");
    ASSERT_TRUE(screen.popupActive());
    EXPECT_EQ(screen.offlineTime, 0);
    EXPECT_EQ(screen.CollectedItems(), 0);
}

} // namespace
} // namespace gameserver::test::gameserver_OfflineEndToEndTest
