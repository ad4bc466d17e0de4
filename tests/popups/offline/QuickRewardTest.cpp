// The quick reward of the offline screen: the offer, the free and the paid take, one take at a time,
// what a failed request leaves, and the level-up effect of its experience.
#include "OfflineTest.h"

#include "common/UserInfo.h"
#include "ui/UserLevelUpPopup.h"

namespace popups_offline_QuickRewardTest {

namespace {

using offline::test::OfflineTest;
using T = NetWorkURLType;

class QuickRewardTest : public OfflineTest {
protected:
    QuickRewardTest() {
        data().userInfo.campaignStage = 0;
        OpenSettledLobby();
        Open();
    }
    // Fetches the quick offer and lets it come back.
    void ShowOffer() {
        Press(screen(), "QuickGetBtn");
        Queued();
        world.Step();
    }
    static bool SlotShown(int index) {
        return screen().quickItemSlots.at(static_cast<std::size_t>(index))->gameObject()->activeSelf();
    }
};

// Pressed twice before the reply, "QuickGetBtn" fetches once; the offer shows 180 minutes of income
// and the items that arrived.
TEST_F(QuickRewardTest, TheOfferIsFetchedOnceAndShowsThreeHoursOfIncome) {
    Press(screen(), "QuickGetBtn");
    Press(screen(), "QuickGetBtn");
    EXPECT_EQ(Endpoints(Queued()), std::vector<T>{T::Get_OfflineFastRward});
    EXPECT_TRUE(QuickPanelShown());
    EXPECT_FALSE(screen().showQuickItem);
    EXPECT_EQ(Text(OfflinePopupMgr::QuickGoldText), "180");
    EXPECT_EQ(Text(OfflinePopupMgr::QuickExpText), "54");
    for (int i = 0; i < OfflinePopupMgr::QuickItems; ++i)
        EXPECT_TRUE(SlotShown(i)) << i;
    EXPECT_EQ(screen().quickItemSlots[1]->ThisRewardInfo()->rewardCount, 4);
    EXPECT_EQ(Text(OfflinePopupMgr::GoldText), "0") << "the offline income stays as it was";

    Press(screen(), "CloseQuickBtn");
    EXPECT_FALSE(QuickPanelShown());
    // An offer of fewer items shows only those.
    quick = R"({"rewardList":[{"itemInfo":"0,1,7"}]})";
    ShowOffer();
    EXPECT_TRUE(SlotShown(0));
    EXPECT_FALSE(SlotShown(1));
    EXPECT_FALSE(SlotShown(2));
}

// After a fetch that fails for good "QuickGetBtn" asks again.
TEST_F(QuickRewardTest, AfterAFailedFetchTheButtonAsksAgain) {
    net.fails = FailsFor(T::Get_OfflineFastRward);
    Press(screen(), "QuickGetBtn");
    Queued();
    world.Step();
    EXPECT_FALSE(screen().showQuickItem);
    EXPECT_FALSE(QuickPanelShown());
    net.fails = {};
    ShowOffer();
    EXPECT_EQ(Of(net.sent, T::Get_OfflineFastRward).size(), 2u);
    EXPECT_TRUE(QuickPanelShown());
}

// A take, free or for 100 gems, is granted once the server answered: the gold (pushed), the
// experience and the items; the panel closes. One take at a time: a second press while one is on
// its way does nothing, and takes no gems.
TEST_F(QuickRewardTest, ATakeIsGrantedOnceTheServerAnsweredOneAtATime) {
    const struct Case {
        const char* button;
        int price;
    } cases[] = {{"BuyEnergyFree", 0}, {"BuyEnergyVel", OfflinePopupMgr::QuickPrice}};
    for (const Case& c : cases) {
        goods().vel = 500;
        ShowOffer();
        const int gold = goods().gold;
        const int scrolls = goods().experienceScroll[1];
        Press(screen(), c.button);
        Press(screen(), "BuyEnergyVel");
        Press(screen(), "BuyEnergyFree");
        EXPECT_EQ(goods().vel, 500 - c.price) << c.button;
        EXPECT_EQ(goods().gold, gold) << c.button << ": nothing before the reply";
        const auto sent = Queued();
        EXPECT_EQ(Of(sent, T::POST_OfflineFastRwardTake).size(), 1u) << c.button;
        ASSERT_FALSE(Of(sent, T::POST_UserLevelAndExpProcess).empty()) << c.button;
        EXPECT_EQ(Body(Of(sent, T::POST_UserLevelAndExpProcess)[0]), R"({"addExp":54})") << c.button;
        EXPECT_EQ(goods().gold, gold + 180 + 300) << c.button << ": the quick gold and the gold item";
        EXPECT_EQ(goods().experienceScroll[1], scrolls + 4) << c.button;
        EXPECT_EQ(goods().vel, 500 - c.price) << c.button;
        EXPECT_FALSE(QuickPanelShown()) << c.button;
        EXPECT_FALSE(screen().isTakingQuick) << c.button;
        world.Step(90);
        Queued();
    }
}

// A paid take that fails for good gives the 100 gems back and pushes the balances; a free one
// grants nothing. Either way the next press takes again.
TEST_F(QuickRewardTest, APaidTakeThatFailsGivesTheGemsBack) {
    goods().vel = 250;
    ShowOffer();
    const int gold = goods().gold;
    net.fails = FailsFor(T::POST_OfflineFastRwardTake);
    Press(screen(), "BuyEnergyVel");
    EXPECT_EQ(goods().vel, 150);
    const auto sent = Queued();
    world.Step();
    EXPECT_EQ(goods().vel, 250);
    EXPECT_EQ(goods().gold, gold);
    EXPECT_EQ(Endpoints(sent), (std::vector<T>{T::POST_UseMoneys, T::POST_OfflineFastRwardTake}));
    const auto refund = Queued();
    ASSERT_EQ(Endpoints(refund), std::vector<T>{T::POST_UseMoneys});
    EXPECT_EQ(Body(refund[0]), "{\"gold\":" + std::to_string(gold) + ",\"vel\":250}");

    Press(screen(), "BuyEnergyFree");
    Queued();
    world.Step();
    EXPECT_EQ(goods().vel, 250);
    EXPECT_EQ(goods().gold, gold);
    net.fails = {};
    Press(screen(), "BuyEnergyFree");
    EXPECT_EQ(Of(Queued(), T::POST_OfflineFastRwardTake).size(), 1u);
    EXPECT_EQ(goods().gold, gold + 180 + 300);
}

TEST_F(QuickRewardTest, ThePaidTakeNeedsAHundredGems) {
    goods().vel = 99;
    ShowOffer();
    Press(screen(), "BuyEnergyVel");
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(goods().vel, 99);
    EXPECT_TRUE(QuickPanelShown());
}

// Experience that crosses the next level plays the effect and interface sound 2 once, and once the
// queue is idle the level-up popup opens for that one level with its 10 energy.
TEST_F(QuickRewardTest, ExperienceThatCrossesALevelPlaysTheEffectOnceThenOpensTheLevelUpPopup) {
    UserInfo& account = data().userInfo;
    account.userLevel = 1;
    account.levelExperience = UserInfo::MaxExp(1) - 10;
    net.replies[T::POST_UserLevelAndExpProcess] = [&account] { account.SetUserInfo(2, 44); };
    ShowOffer();
    const int energy = goods().nowEnergy;
    const int sounds = audio().Starts("levelup");
    Press(screen(), "BuyEnergyFree");
    Queued();
    world.Step(90);
    EXPECT_EQ(audio().Starts("levelup") - sounds, 1);
    EXPECT_TRUE(screen().levelUpEffect->isPlaying());
    Queued();
    world.Step(2);
    auto& popup = Named<UserLevelUpPopup>("UserLevelUpPopup");
    EXPECT_TRUE(popup.popupActive());
    EXPECT_EQ(goods().nowEnergy, energy + UserLevelUpPopup::EnergyPerLevel);
    EXPECT_EQ(account.userLevel, 2);
}

// Experience short of the next level plays nothing and opens no popup.
TEST_F(QuickRewardTest, ExperienceShortOfTheNextLevelOpensNoPopup) {
    data().userInfo.userLevel = 1;
    data().userInfo.levelExperience = 0;
    ShowOffer();
    const int sounds = audio().Starts("levelup");
    Press(screen(), "BuyEnergyFree");
    Queued();
    world.Step(90);
    Queued();
    world.Step(2);
    EXPECT_EQ(audio().Starts("levelup"), sounds);
    EXPECT_FALSE(Named<UserLevelUpPopup>("UserLevelUpPopup").popupActive());
}

} // namespace

} // namespace popups_offline_QuickRewardTest
