// The offline screen: the time the server counted and its worth, the minute tick, the claim after
// the server's reply and its claimed-items popup, and what arrives and what is granted.
#include "OfflineTest.h"

#include "engine/core/Debug.h"
#include "popups/offline/OfflineIncome.h"
#include "ui/UIEffectManager.h"

#include <algorithm>
#include <array>

namespace popups_offline_OfflinePopupMgrTest {

namespace {

using offline::test::OfflineTest;
using T = NetWorkURLType;

class OfflinePopupMgrTest : public OfflineTest {
protected:
    OfflinePopupMgrTest() {
        data().userInfo.campaignStage = 20;
        OpenSettledLobby();
    }
    std::string TimeText(const char* shown) const { return Word("OfflineTime") + " : " + shown; }
};

// The server's "rewardTimer" gives the minutes shown, at most 16 hours; the gold and experience are
// what those minutes are worth at the furthest campaign stage.
TEST_F(OfflinePopupMgrTest, TheServersTimeIsShownWithItsWorthUpToSixteenHours) {
    const struct Case {
        const char* timer;
        std::int64_t minutes;
        const char* shown;
        const char* gold;
        const char* experience;
    } cases[] = {
        {"2:05", 125, "02:05", "375", "112"},
        {"17:30", 960, "16:00", "2880", "864"},
        {"0:00", 0, "00:00", "0", "0"},
    };
    for (const Case& c : cases) {
        offline = Offline(2, c.timer, {"0,0,100", "1,0,5"});
        Open();
        EXPECT_TRUE(screen().popupActive()) << c.timer;
        EXPECT_EQ(screen().offlineTime, c.minutes) << c.timer;
        EXPECT_EQ(Text(OfflinePopupMgr::TimeText), TimeText(c.shown)) << c.timer;
        EXPECT_EQ(Text(OfflinePopupMgr::GoldText), c.gold) << c.timer;
        EXPECT_EQ(Text(OfflinePopupMgr::ExpText), c.experience) << c.timer;
        screen().SetClosePopUp(0);
    }
}

// A timer that is not two whole numbers around ":" keeps the time shown, and says so in the log.
TEST_F(OfflinePopupMgrTest, ATimerThatDoesNotReadKeepsTheTimeShown) {
    offline = Offline(1, "2:05", {"0,0,100"});
    Open();
    ASSERT_EQ(screen().offlineTime, 125);
    for (const char* timer : {"5", "a:b"}) {
        screen().SetClosePopUp(0);
        engine::LogCapture log;
        offline = Offline(1, timer, {"0,0,100"});
        Open();
        EXPECT_EQ(screen().offlineTime, 125) << timer;
        EXPECT_EQ(Text(OfflinePopupMgr::TimeText), TimeText("02:05")) << timer;
        EXPECT_TRUE(log.Contains("rewardTimer")) << timer;
    }
}

// The time is written anew in the new language when the language changes within a minute.
TEST_F(OfflinePopupMgrTest, TheTimeFollowsTheLanguageWithinAMinute) {
    offline = Offline(1, "2:05", {"0,0,100"});
    Open();
    for (GlobalData::LanguegeType language :
         {GlobalData::LanguegeType::kr, GlobalData::LanguegeType::en, GlobalData::LanguegeType::jp}) {
        GlobalData::Instance().ChangeLangue(language);
        world.Step();
        EXPECT_EQ(Text(OfflinePopupMgr::TimeText), TimeText("02:05")) << static_cast<int>(language);
    }
}

// While the screen is open each full minute adds one, up to the cap; closed, the time stands.
TEST_F(OfflinePopupMgrTest, EachMinuteOpenAddsOneUpToTheCap) {
    world.engine().SetFixedStep(1.0f / 3.0f);
    offline = Offline(0, "15:58", {});
    Open();
    ASSERT_EQ(screen().offlineTime, 958);
    constexpr int FramesPerMinute = 180;
    world.Step(FramesPerMinute - 4);
    EXPECT_EQ(screen().offlineTime, 958) << "not before the minute is full";
    world.Step(4);
    EXPECT_EQ(screen().offlineTime, 959);
    EXPECT_EQ(Text(OfflinePopupMgr::GoldText), std::to_string(OfflineIncome::Gold(959, 20)));
    world.Step(2 * FramesPerMinute);
    EXPECT_EQ(screen().offlineTime, 960);
    EXPECT_EQ(Text(OfflinePopupMgr::TimeText), TimeText("16:00"));

    screen().offlineTime = 100;
    screen().SetClosePopUp(0);
    world.Step(2 * FramesPerMinute);
    EXPECT_EQ(screen().offlineTime, 100);
}

// The refresh at the lobby's start sets the badges before the screen ever opens.
TEST_F(OfflinePopupMgrTest, TheStartUpRefreshSetsTheBadges) {
    EXPECT_FALSE(Flag(Notifys::Offline));
    offline = Offline(1, "1:10", {"1,0,3"});
    engine::SceneManager::LoadScene("Empty");
    world.Step();
    OpenSettledLobby();
    EXPECT_TRUE(Flag(Notifys::Offline));
    EXPECT_TRUE(screen().noticeObject[0]->activeSelf());
    EXPECT_TRUE(screen().noticeObject[1]->activeSelf());
    EXPECT_FALSE(screen().popupActive());
}

// The claim is granted once the server accepted it: the gold and the experience are pushed, each
// item is granted, the claimed-items popup lists them, and the screen is reset and closed. A press
// while the claim is on its way does nothing.
TEST_F(OfflinePopupMgrTest, TheClaimGrantsEverythingOnceTheServerAcceptedIt) {
    offline = Offline(3, "2:05", {"0,0,500", "0,1,20", "1,0,4"});
    Open();
    ASSERT_EQ(ShownSlots(screen()), 3);
    ASSERT_TRUE(Flag(Notifys::Offline));
    const int gold = goods().gold;
    const int gems = goods().vel;
    const int scrolls = goods().experienceScroll[0];
    Press(screen(), "GetBtn");
    Press(screen(), "GetBtn");
    EXPECT_EQ(goods().gold, gold) << "nothing before the reply";
    EXPECT_TRUE(screen().popupActive());

    const auto sent = Queued();
    EXPECT_EQ(Endpoints(sent), (std::vector<T>{T::POST_OfflineReward, T::POST_UseMoneys, T::POST_UserLevelAndExpProcess,
                                                T::POST_UseMoneys, T::POST_UseMoneys, T::POST_UnitExpAndTickets}));
    EXPECT_EQ(Body(sent[2]), R"({"addExp":112})");
    EXPECT_EQ(goods().gold, gold + 375 + 500);
    EXPECT_EQ(goods().vel, gems + 20);
    EXPECT_EQ(goods().experienceScroll[0], scrolls + 4);
    EXPECT_FALSE(screen().popupActive());
    EXPECT_EQ(screen().offlineTime, 0);
    EXPECT_EQ(screen().m, 0);
    EXPECT_FALSE(Flag(Notifys::Offline));
    EXPECT_FALSE(screen().noticeObject[0]->activeSelf());
    EXPECT_FALSE(screen().noticeObject[1]->activeSelf());
    EXPECT_EQ(GlobalData::Instance().offlineRewardCount, 0);

    ASSERT_TRUE(claimed().popupActive());
    ASSERT_EQ(ShownSlots(claimed()), 3);
    EXPECT_EQ(Shown(claimed(), 0).rewardCount, 500);
    EXPECT_EQ(Shown(claimed(), 2).rewardType, RewardType::Scroll);
    EXPECT_FLOAT_EQ(claimed().scrollslots[0]->transform()->localScale().x, OfflineRewardPopupMgr::SlotScale);
    EXPECT_EQ(claimed().gold, 500);
    EXPECT_EQ(claimed().vel, 20);
}

// Closing the claimed-items popup flies the claimed gold and gems, once.
TEST_F(OfflinePopupMgrTest, ClosingTheClaimedItemsFliesTheirGoldAndGemsOnce) {
    offline = Offline(2, "3:00", {"0,0,500", "0,1,20"});
    Open();
    Press(screen(), "GetBtn");
    Queued();
    // The most icons of each kind in flight at once over the next frames.
    const auto watch = [this](int frames) {
        std::array<int, 2> most{};
        for (int frame = 0; frame < frames; ++frame) {
            for (int kind : {UIEffectManager::Gold, UIEffectManager::Gem}) {
                const auto& icons = UIEffectManager::Instance().goods.at(static_cast<std::size_t>(kind));
                const int flying = static_cast<int>(std::count_if(
                    icons.begin(), icons.end(), [](const auto& icon) { return icon && icon->gameObject()->activeSelf(); }));
                most[static_cast<std::size_t>(kind)] = std::max(most[static_cast<std::size_t>(kind)], flying);
            }
            world.Step();
        }
        return most;
    };
    watch(240);
    ASSERT_EQ(watch(10), (std::array<int, 2>{0, 0})) << "the claim's own icons have landed";
    Press(claimed(), "DoneBtn");
    EXPECT_FALSE(claimed().popupActive());
    EXPECT_EQ(watch(120), (std::array<int, 2>{5, 10})) << "one icon per 100 gold, at most ten gems";
    EXPECT_EQ(claimed().gold, 0);
    EXPECT_EQ(claimed().vel, 0);
    EXPECT_EQ(ShownSlots(claimed()), 0);
    claimed().SetClosePopUp(0);
    EXPECT_EQ(watch(60), (std::array<int, 2>{0, 0})) << "a second close flies nothing";
}

// A claim the server never accepts grants nothing and leaves the offer on screen; the next press
// claims again.
TEST_F(OfflinePopupMgrTest, AClaimThatFailsForGoodGrantsNothingAndKeepsTheOffer) {
    offline = Offline(2, "2:05", {"0,0,500", "0,1,20"});
    Open();
    const int gold = goods().gold;
    net.fails = FailsFor(T::POST_OfflineReward);
    Press(screen(), "GetBtn");
    EXPECT_EQ(Endpoints(Queued()), std::vector<T>{T::POST_OfflineReward});
    world.Step();
    EXPECT_EQ(goods().gold, gold);
    EXPECT_TRUE(screen().popupActive());
    EXPECT_EQ(screen().offlineTime, 125);
    EXPECT_EQ(ShownSlots(screen()), 2);
    EXPECT_TRUE(Flag(Notifys::Offline));
    EXPECT_FALSE(claimed().popupActive());

    net.fails = {};
    Press(screen(), "GetBtn");
    EXPECT_EQ(Of(Queued(), T::POST_OfflineReward).size(), 1u);
    EXPECT_EQ(goods().gold, gold + 375 + 500);
}

// With nothing collected "GetBtn" only closes the screen.
TEST_F(OfflinePopupMgrTest, GetWithNothingCollectedOnlyCloses) {
    offline = Offline(0, "0:40", {});
    Open();
    const int gold = goods().gold;
    Press(screen(), "GetBtn");
    EXPECT_FALSE(screen().popupActive());
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(goods().gold, gold);
}

// Only the items that arrived are listed, granted and shown as claimed, whatever "rewardCount" says.
TEST_F(OfflinePopupMgrTest, OnlyTheItemsThatArrivedAreListedAndGranted) {
    const struct Case {
        int rewardCount;
        std::vector<std::string> items;
        int listed;
    } cases[] = {
        {12, {"1,0,1", "1,0,2"}, 2},
        {5, {"1,0,1", "1,0,2", "1,0,3"}, 3},
        {2, {"1,0,1", "1,0,2", "1,0,3"}, 2},
    };
    for (const Case& c : cases) {
        offline = Offline(c.rewardCount, "8:00", c.items);
        Open();
        EXPECT_EQ(ShownSlots(screen()), c.listed) << c.rewardCount;
        const int scrolls = goods().experienceScroll[0];
        Press(screen(), "GetBtn");
        EXPECT_EQ(Of(Queued(), T::POST_UnitExpAndTickets).size(), static_cast<std::size_t>(c.listed)) << c.rewardCount;
        EXPECT_EQ(goods().experienceScroll[0], scrolls + c.listed * (c.listed + 1) / 2) << c.rewardCount;
        EXPECT_EQ(ShownSlots(claimed()), c.listed) << c.rewardCount;
        claimed().SetClosePopUp(0);
        for (const RewardInfo& slot : GlobalData::Instance().offReward)
            EXPECT_EQ(slot.rewardCount, -1) << "every slot is cleared";
    }
}

} // namespace

} // namespace popups_offline_OfflinePopupMgrTest
