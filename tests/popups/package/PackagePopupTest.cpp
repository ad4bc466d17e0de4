// The package window: its tabs, each shown only after the server's bought flags have come, taking
// one package or all the beginner packages, and the tables checked against the tabs' slots.
#include "PackageTest.h"

#include "engine/core/Debug.h"

namespace popups_package_PackagePopupTest {

namespace {

using T = NetWorkURLType;

class PackagePopupTest : public package::test::PackageTest {};

// Both stages of a switch are checked here: the old tab closes at once, while the new one waits
// for the reply that `Queued` brings in.
TEST_F(PackagePopupTest, OpeningFromTheLobbyShowsTheBeginnerTabOnlyAfterItsFlagsCame) {
    StartLobby();
    OpenFromTopBar();
    EXPECT_TRUE(packages().popupActive());
    EXPECT_TRUE(Toggle(0).isOn());
    // The request is still in the queue at this point, so this has to stand before the first
    // `Queued`.
    EXPECT_FALSE(Tab(PackageTabPopup::Beginner).popupActive()) << "not before the reply";
    EXPECT_EQ(FetchedKinds(Queued()), std::vector<int>{0});
    world.Step();
    EXPECT_TRUE(Tab(PackageTabPopup::Beginner).popupActive());

    Toggle(2).SetIsOn(true);
    EXPECT_FALSE(Tab(PackageTabPopup::Beginner).popupActive()) << "switching closes the beginner tab";
    EXPECT_FALSE(Tab(PackageTabPopup::Weekly).popupActive());
    // Only kind 2 is asked for: switching fetches the flags of the tab being entered, not of the
    // one being left.
    EXPECT_EQ(FetchedKinds(Queued()), std::vector<int>{2});
    EXPECT_TRUE(Tab(PackageTabPopup::Weekly).popupActive());
    EXPECT_FALSE(Tab(PackageTabPopup::Daily).popupActive());
}

// The fetch hangs on a toggle changing to on. Closing and reopening the window leaves the beginner
// toggle on, so no new request goes out and the tab stays closed.
TEST_F(PackagePopupTest, AFailedFetchNeverOpensTheTabAndReopeningOnTheSameTabFetchesNothing) {
    StartLobby();
    // Fails the package-state requests alone; other requests are still answered.
    net.fails = [](const NetWorkServeDatas& packet) { return packet.netWorkURLType == T::Get_PakageStates; };
    OpenFromTopBar();
    EXPECT_EQ(FetchedKinds(Queued()), std::vector<int>{0});
    world.Step(5);
    EXPECT_FALSE(Tab(PackageTabPopup::Beginner).popupActive());

    // From here a request would succeed, so the closed tab below comes from no request being sent,
    // not from another failure.
    net.fails = nullptr;
    packages().ButtonFuntion("BackBtn", "");
    EXPECT_FALSE(packages().popupActive());
    OpenFromTopBar();
    EXPECT_TRUE(packages().popupActive());
    EXPECT_TRUE(Queued().empty()) << "the beginner tab is on already";
    EXPECT_FALSE(Tab(PackageTabPopup::Beginner).popupActive());
}

// A tab switched off before its reply came stays closed when the reply comes.
TEST_F(PackagePopupTest, ATabLeftBeforeItsReplyStaysClosed) {
    StartLobby();
    OpenFromTopBar();
    Toggle(1).SetIsOn(true);
    // Both requests are answered in this one call. The reply for kind 0 arrives while the daily
    // toggle is on, and must not open the beginner tab.
    EXPECT_EQ(FetchedKinds(Queued()), (std::vector<int>{0, 1}));
    EXPECT_FALSE(Tab(PackageTabPopup::Beginner).popupActive());
    EXPECT_TRUE(Tab(PackageTabPopup::Daily).popupActive());
}

// Buttons and packages count from 0 and each daily package fills three slots, so "BuyBtn4" stands
// for slots 4 * 3 = 12 to 14 of the 18.
TEST_F(PackagePopupTest, TakingDailyPackageFourGrantsItsSlotsPostsTheFlagsAndAnnouncesThreeRewards) {
    StartLobby();
    OpenFromTopBar();
    Toggle(1).SetIsOn(true);
    Queued();
    PackageTabPopup& daily = Tab(PackageTabPopup::Daily);
    ASSERT_TRUE(daily.popupActive());
    world.Step(150);
    ASSERT_EQ(daily.itemSlots.size(), 18u);
    // Copies the rewards before the purchase, so the later comparison does not depend on what the
    // slots hold afterwards.
    std::vector<RewardInfo> shown;
    for (int slot = 12; slot < 15; ++slot)
        shown.push_back(*daily.itemSlots[static_cast<std::size_t>(slot)]->ThisRewardInfo());
    const int gems = goods().vel;

    PressOn(PackageTabPopup::Daily, "BuyBtn4");
    const std::vector<NetWorkServeDatas> queued = Queued();
    EXPECT_EQ(goods().vel, gems + 150) << "the gems of slot 12";
    const auto posted = std::find_if(queued.begin(), queued.end(), [](const NetWorkServeDatas& packet) {
        return packet.netWorkURLType == T::POST_PakageStates;
    });
    ASSERT_NE(posted, queued.end());
    // The request carries the tab's kind, 1, and then all six flags, with only index 4 newly set.
    EXPECT_EQ(posted->requestValue,
              (std::vector<RequestValue>{1, std::vector<bool>{false, false, false, false, true, false}}));
    EXPECT_FALSE(Button(PackageTabPopup::Daily, "BuyBtn4").interactable());
    EXPECT_TRUE(Button(PackageTabPopup::Daily, "BuyBtn3").interactable());
    ASSERT_TRUE(rewardPopup().popupActive());
    const std::vector<RewardInfo> announced = Announced();
    ASSERT_EQ(announced.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(announced[i].rewardType, shown[i].rewardType) << i;
        EXPECT_EQ(announced[i].rewardCount, shown[i].rewardCount) << i;
    }
    // The 150 gems are in the balance already; the popup's own currency counters stay at zero even
    // though a gem reward is among the three announced.
    EXPECT_EQ(rewardPopup().gold, 0);
    EXPECT_EQ(rewardPopup().vel, 0) << "closing it flies no currency icons";
}

// Packages 0 and 2 start as bought and package 1 as open. "AllBtn" still grants all three, four
// rewards each, which gives the twelve announced.
TEST_F(PackagePopupTest, AllBtnGrantsAllTwelveBeginnerRewardsAlsoOfPackagesBoughtBefore) {
    StartLobby();
    flags = {true, false, true};
    OpenFromTopBar();
    Queued();
    world.Step();
    PackageTabPopup& beginner = Tab(PackageTabPopup::Beginner);
    ASSERT_TRUE(beginner.popupActive());
    EXPECT_FALSE(Button(PackageTabPopup::Beginner, "BuyBtn0").interactable());
    EXPECT_TRUE(Button(PackageTabPopup::Beginner, "BuyBtn1").interactable());
    EXPECT_FALSE(Button(PackageTabPopup::Beginner, "BuyBtn2").interactable());
    EXPECT_TRUE(Button(PackageTabPopup::Beginner, "AllBtn").interactable());

    // Sums the gems over every slot, those of the two bought packages included, so a grant that
    // skipped these would miss the expected balance if they hold gems.
    int gems = 0;
    for (const auto& slot : beginner.itemSlots) {
        const RewardInfo& reward = *slot->ThisRewardInfo();
        if (reward.rewardType == RewardType::Money && reward.rewardKind == 1) gems += reward.rewardCount;
    }
    const int before = goods().vel;
    PressOn(PackageTabPopup::Beginner, "AllBtn");
    const std::vector<NetWorkServeDatas> queued = Queued();
    EXPECT_EQ(goods().vel, before + gems) << "the gems of all three packages";
    EXPECT_EQ(Announced().size(), 12u);
    for (const char* name : {"BuyBtn0", "BuyBtn1", "BuyBtn2", "AllBtn"})
        EXPECT_FALSE(Button(PackageTabPopup::Beginner, name).interactable()) << name;
    const auto posted = std::find_if(queued.begin(), queued.end(), [](const NetWorkServeDatas& packet) {
        return packet.netWorkURLType == T::POST_PakageStates;
    });
    // Guards the dereference below: without a posted packet the iterator is the end of the queue.
    ASSERT_NE(posted, queued.end());
    // All three beginner flags are posted as set, and the three that have no beginner package stay
    // false.
    EXPECT_EQ(posted->requestValue,
              (std::vector<RequestValue>{0, std::vector<bool>{true, true, true, false, false, false}}));
}

// Two bought packages out of three leave "AllBtn" usable; only the third disables it.
TEST_F(PackagePopupTest, AllThreeBeginnerFlagsDisableAllBtnOnOpening) {
    StartLobby();
    const struct Case {
        std::array<bool, 6> flags;
        bool allOpen;
    } cases[] = {{{true, true, false}, true}, {{true, true, true}, false}};
    for (const Case& c : cases) {
        flags = c.flags;
        // Each case needs a fresh lobby, since buttons disabled by an earlier reply are not
        // enabled again within the same one.
        OpenLobby();
        Settle();
        OpenFromTopBar();
        Queued();
        world.Step();
        EXPECT_EQ(Button(PackageTabPopup::Beginner, "AllBtn").interactable(), c.allOpen) << c.flags[2];
    }
}

// The client never enables a bought package again: a flag cleared by a later reply shows only in a
// newly started lobby.
TEST_F(PackagePopupTest, ABoughtButtonStaysDisabledUntilTheLobbyStartsAgain) {
    StartLobby();
    flags = {false, false, false, true};
    OpenFromTopBar();
    Toggle(1).SetIsOn(true);
    Queued();
    world.Step();
    EXPECT_FALSE(Button(PackageTabPopup::Daily, "BuyBtn3").interactable());
    flags = {};
    // Switching away and back forces a second daily fetch; setting a toggle that is already on
    // would send nothing.
    Toggle(0).SetIsOn(true);
    Toggle(1).SetIsOn(true);
    Queued();
    // The tab was closed by the switch, so its being open proves that the reply with the cleared
    // flags arrived before the button is checked.
    EXPECT_TRUE(Tab(PackageTabPopup::Daily).popupActive());
    EXPECT_FALSE(Button(PackageTabPopup::Daily, "BuyBtn3").interactable());
}

// First compares each slot with its table entry, then shortens the daily table and opens a new
// lobby to see what is logged, hidden and disabled.
TEST_F(PackagePopupTest, EachTabShowsItsTablesPackagesAndAMisfitTableIsLogged) {
    StartLobby();
    OpenFromTopBar();
    for (int index = 0; index < 3; ++index) {
        // For index 0 this changes nothing, as the toggle is on from opening; its flags come from
        // the request that opening queued.
        Toggle(index).SetIsOn(true);
        Queued();
        world.Step();
        const PackageTabPopup& tab = Tab(index);
        const auto& table = DataManager::Instance().packageInfos->at(PackageTabPopup::Tabs[index].packageType);
        // The sizes must agree before the loop below, which indexes the table by slot without a
        // bounds check on the package.
        ASSERT_EQ(static_cast<int>(table.size()), PackageTabPopup::Tabs[index].packages) << index;
        EXPECT_EQ(tab.allSize, static_cast<int>(tab.itemSlots.size())) << index;
        EXPECT_EQ(tab.pakageType, index);
        const int perPackage = PackageTabPopup::Tabs[index].rewardsPerPackage;
        for (std::size_t slot = 0; slot < tab.itemSlots.size(); ++slot) {
            // Slots run package by package: with three rewards each, slot 13 is package 13 / 3 =
            // 4, reward 13 % 3 = 1.
            const RewardInfo& expected = *table[slot / perPackage]->rewardInfos.at(slot % perPackage);
            const RewardInfo& shown = *tab.itemSlots[slot]->ThisRewardInfo();
            EXPECT_EQ(shown.rewardType, expected.rewardType) << index << " slot " << slot;
            EXPECT_EQ(shown.rewardCount, expected.rewardCount) << index << " slot " << slot;
        }
    }

    // A daily table one package short, its first package one reward long.
    auto& daily = DataManager::Instance().packageInfos->at(3);
    // Edits the shared table in place, so it has to come after the comparison above and before the
    // lobby that reads it. Key 3 is the package type, while the tab's index is 1.
    daily.pop_back();
    daily[0] = std::make_shared<PackageInfo>(3, 0, 0, std::vector{daily[0]->rewardInfos[0]});
    // Capturing starts before the lobby is opened again, so errors logged while the tab is being
    // set up are counted too.
    engine::LogCapture log;
    OpenLobby();
    Settle();
    OpenFromTopBar();
    Queued();
    world.Step();
    EXPECT_EQ(log.Count(engine::LogType::Error, "the table Package has 5 packages of PackageType 3"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "package 0 of PackageType 3 1 rewards"), 1);
    const PackageTabPopup& tab = Tab(PackageTabPopup::Daily);
    // `allSize` counts filled slots only: one from package 0, three each from packages 1 to 4 and
    // none from the missing package 5, so 13 of 18.
    EXPECT_EQ(tab.allSize, 1 + 4 * 3);
    EXPECT_FALSE(tab.itemSlots[1]->gameObject()->activeSelf()) << "an empty slot is hidden";
    EXPECT_FALSE(tab.itemSlots[15]->ThisRewardInfo()) << "the missing package";
    // No flag is set for this package, so the button is disabled because the table has no package
    // for it.
    EXPECT_FALSE(Button(PackageTabPopup::Daily, "BuyBtn5").interactable());
}

TEST_F(PackagePopupTest, TheFirstRewardScreenClosesAndItsWayToTheShopShowsTheNotice) {
    StartLobby();
    auto& screen = Named<FirstRewardPopup>("FirstRewardPopup");
    EXPECT_FALSE(screen.popupActive()) << "nothing opens it";
    screen.SetOpenPopUp();
    CommonUI& notice = CommonUI::Instance();
    // Hides the notice first, so that finding it active afterwards can only come from the button.
    notice.notFunc->SetActive(false);
    screen.ButtonFuntion("GoToShopBtn", "");
    EXPECT_TRUE(notice.notFunc->activeSelf());
    EXPECT_EQ(notice.notFuncText->text, Word(GlobalData::WORDNAME::WordUI, "NotSupportedFunction"));
    screen.ButtonFuntion("CloseBtn", "");
    EXPECT_FALSE(screen.popupActive());
}

} // namespace

} // namespace popups_package_PackagePopupTest
