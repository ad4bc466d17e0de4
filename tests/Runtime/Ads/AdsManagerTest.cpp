/*
 * The tests drive the ads mediator through two scripted platforms and compare what happened with
 * an expected list of lines. Platform calls, mediator notifications and result callbacks all go
 * into one journal, so a single comparison also proves their order. Take hands over that journal
 * and empties it, which splits a test into steps that are each compared on their own. Time moves
 * only through AdvanceClock, and the base fixture resets the shared mediator around each test, so
 * settings, platforms and play times do not leak from one test into the next.
 */
#include "AdsTestWorld.h"
#include "ScriptedAdsPlatform.h"

#include "Runtime/Ads/DummyBanner.h"
#include "Runtime/DB/IntVariable.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace KesUtil::Ads::test::Runtime_Ads_AdsManagerTest {
namespace {

// The mediator with scripted platforms A and B and every notification written into the journal.
class AdsManagerTest : public AdsTest {
protected:
    // The base constructor resets the mediator before this body runs, so the subscriptions made
    // here survive.
    AdsManagerTest() { Subscribe(); }

    // Kept apart from the constructor because a test that resets the mediator midway has to
    // subscribe again. The lambdas hold this and write into the fixture's journal, so they must
    // not outlive the fixture.
    void Subscribe() {
        ads.SubscribeBeforePlayAds([this](const AdsPlacement& p, AdsType type) {
            journal.push_back("before " + Kind(type) + " " + p.ToString());
        });
        ads.SubscribeAfterPlayedAds([this](const AdsPlacement& p, AdsType type, AdsResult result) {
            journal.push_back("after " + Kind(type) + " " + p.ToString() + " " + Result(result));
        });
        ads.SubscribeNotReadyAds([this](const AdsPlacement& p, AdsType type, const std::string& reason) {
            journal.push_back("not ready " + Kind(type) + " " + p.ToString() + " " + reason);
        });
    }

    static std::string Kind(AdsType type) {
        // Indexed by the enum's number: 0 is rewarded, 1 interstitial, 2 banner. Reordering
        // AdsType without this table would mislabel the journal lines.
        static const char* names[] = {"rewarded", "interstitial", "banner"};
        return names[static_cast<int>(type)];
    }
    static std::string Result(AdsResult result) {
        return KesDB::Variable::EnumNames<AdsResult>::Info().Format(static_cast<int>(result));
    }
    // The callback writes when the platform reports, which may be during the show call or later,
    // at Complete.
    AdsCallback Record() {
        return [this](AdsResult result) { journal.push_back("callback " + Result(result)); };
    }
    // The exchange leaves an empty vector behind, so the next comparison sees only what was
    // written since this call. Calling it without using the result drops lines a test does not
    // care about.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    // Declared before the platforms, which keep its address, so it is also destroyed after them.
    std::vector<std::string> journal;
    ScriptedAdsPlatform a{"A", &journal};
    ScriptedAdsPlatform b{"B", &journal};
};

TEST_F(AdsManagerTest, WithNoPlatformEveryCheckIsNoFillAndEveryShowFailsAtOnce) {
    // A check needs a setting for its placement, as it throws without one. The interval 0 keeps
    // time from being the reason for the refusal.
    ads.SetAdsSetting("home", 0);
    EXPECT_FALSE(ads.IsReadyInterstitial("home"));
    EXPECT_FALSE(ads.IsReadyRewardBased("home"));
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"not ready interstitial home NoFill", "not ready rewarded home NoFill"}));

    ads.ShowInterstitial("home", Record());
    ads.ShowRewardBased("home", Record());
    EXPECT_EQ(Take(), (std::vector<std::string>{"callback Failed", "callback Failed"}))
        << "no before-play notification";
    // A show that fails at once must not leave the mediator in the showing state.
    EXPECT_FALSE(ads.IsShowingAds());
    EXPECT_EQ(ads.GetTerms(), std::vector<std::string>{});
}

// With an interval of 30, a check 30 seconds after the play is refused and one after 31 seconds
// passes, while IsPossiblePlay already says yes at 30.
TEST_F(AdsManagerTest, TheIntervalIsStrictWhileAdsInfoCountsTheEqualTimeAsPassed) {
    ads.AddAdsPlatform(&a);
    a.readyInterstitial = true;
    // A preset result lets the scripted platform finish within the show call, so the play time can
    // be read right after it without a Complete.
    a.showResult = AdsResult::Finished;
    ads.SetAdsSetting("home", 30);
    ASSERT_TRUE(ads.IsReadyInterstitial("home")) << "a new placement may play at once";
    ads.ShowInterstitial("home", Record());
    const std::int64_t playedAt = Now();
    EXPECT_EQ(ads.AdsData().at("home").LastPlayedAdsTime, playedAt);

    AdvanceClock(30);
    Take();
    EXPECT_FALSE(ads.IsReadyInterstitial("home"));
    EXPECT_EQ(Take(), std::vector<std::string>{"not ready interstitial home Time"});
    EXPECT_TRUE(ads.AdsData().at("home").IsPossiblePlay());
    // The play was an interstitial, yet it holds back the rewarded ad too: both kinds share the
    // placement's last play time. The platform has no rewarded ad either, but the reason is Time
    // and no platform question is in the journal, so the interval is tested first.
    EXPECT_FALSE(ads.IsReadyRewardBased("home"));
    EXPECT_EQ(Take(), std::vector<std::string>{"not ready rewarded home Time"});

    AdvanceClock(1);
    EXPECT_TRUE(ads.IsReadyInterstitial("home"));
}

TEST_F(AdsManagerTest, ALiveIntervalVariableAppliesAsItChanges) {
    auto interval = std::make_shared<KesDB::Variable::IntVariable>(100);
    ads.AddAdsPlatform(&a);
    a.readyInterstitial = true;
    a.showResult = AdsResult::Finished;
    // The setting keeps the shared variable and reads it at each check. After 11 seconds the check
    // fails against 100 and passes against 10 with no new setting.
    ads.SetAdsSetting("home", interval);
    ads.ShowInterstitial("home", Record());
    AdvanceClock(11);
    EXPECT_FALSE(ads.IsReadyInterstitial("home"));
    interval->SetAsInt(10);
    EXPECT_TRUE(ads.IsReadyInterstitial("home"));

    // The last play time moves to five seconds ahead of now. After 15 seconds only 10 count as
    // elapsed, which is not more than the interval of 10; after 16 seconds 11 count, and the check
    // passes.
    ads.UpdateLastPlayedAdsTimeAll(5);
    AdvanceClock(15);
    EXPECT_FALSE(ads.IsReadyInterstitial("home")) << "held back five seconds beyond the interval";
    AdvanceClock(1);
    EXPECT_TRUE(ads.IsReadyInterstitial("home"));
}

TEST_F(AdsManagerTest, InitializeWaitsForAPlatformAndCallsBackOnceAllHaveAnswered) {
    engine::LogCapture log;
    int called = 0;
    // With no platform the call only logs. It does not mark the mediator as initialized, so the
    // call after the platforms are added still does the work.
    ads.Initialize(false, [&called] { ++called; });
    EXPECT_EQ(log.Count(engine::LogType::Log, "[AdsManager] platforms count is zero"), 1);

    ads.AddAdsPlatform(&a);
    ads.AddAdsPlatform(&b);
    ads.Initialize(false, [&called] { ++called; });
    EXPECT_EQ(log.Count(engine::LogType::Log, "[AdsManager] Init platforms 2"), 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A initialize", "B initialize"}));
    // Each scripted platform keeps its completion until the test runs it, so the test decides in
    // which order the platforms answer.
    a.initialized();
    EXPECT_EQ(called, 0);
    b.initialized();
    EXPECT_EQ(called, 1);
    a.initialized();
    EXPECT_EQ(called, 1) << "further completions do nothing";

    // The journal was emptied above, so its being empty here shows that no platform is initialized
    // twice.
    ads.Initialize(false, [&called] { ++called; });
    EXPECT_EQ(log.Count(engine::LogType::Log, "[AdsManager] already init"), 1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(AdsManagerTest, ARewardReportedAfterTheAdmitTimeIsFinished) {
    struct Case {
        AdsResult reported;
        int secondsAfterShow;
        AdsResult expected;
    };
    // The limit lies between 13 and 14 seconds after the show: a skip reported at 13 stays a skip,
    // at 14 it counts as watched. A late failure is raised to Finished as well, while an early one
    // stays Failed.
    const Case cases[] = {
        {AdsResult::Skipped, 13, AdsResult::Skipped}, {AdsResult::Skipped, 14, AdsResult::Finished},
        {AdsResult::Failed, 15, AdsResult::Finished}, {AdsResult::Failed, 5, AdsResult::Failed},
        {AdsResult::Cancel, 0, AdsResult::Cancel},    {AdsResult::Finished, 2, AdsResult::Finished},
    };
    ads.AddAdsPlatform(&a);
    a.readyRewarded = true;
    for (const Case& c : cases) {
        // Setting the placement again starts its record anew with play time 0. Without this, the
        // failed case that follows successful ones would still see their time.
        ads.SetAdsSetting("reward", 0);
        AdvanceClock(1);
        ads.ShowRewardBased("reward", Record());
        AdvanceClock(c.secondsAfterShow);
        Take();
        a.Complete(c.reported);
        const std::string expected = Result(c.expected);
        // The subscribers hear the result before the caller's own callback does, and both get the
        // adjusted result, not the reported one.
        EXPECT_EQ(Take(), (std::vector<std::string>{"after rewarded reward " + expected, "callback " + expected}))
            << Result(c.reported) << " after " << c.secondsAfterShow << " s";
        // The time written is that of the completion, not of the show. Skipped and cancelled ads
        // count as played; only a final Failed leaves the 0.
        EXPECT_EQ(ads.AdsData().at("reward").LastPlayedAdsTime, c.expected == AdsResult::Failed ? 0 : Now());
    }
}

// A failure must not start the 30-second wait, or a player who saw no ad would block the next
// attempt.
TEST_F(AdsManagerTest, AnInterstitialThatFailedLeavesTheLastPlayTime) {
    ads.AddAdsPlatform(&a);
    a.readyInterstitial = true;
    ads.SetAdsSetting("home", 30);
    ads.ShowInterstitial("home", Record());
    a.Complete(AdsResult::Failed);
    EXPECT_EQ(ads.AdsData().at("home").LastPlayedAdsTime, 0);
    EXPECT_TRUE(ads.IsReadyInterstitial("home"));
}

TEST_F(AdsManagerTest, TheFallbackOfEachKind) {
    struct Case {
        const char* what;
        bool withLastResort;
        bool withDefault;
        std::vector<std::string> interstitial;
        std::vector<std::string> rewarded;
    };
    // A is the last resort and B the placement's default; neither is in the platform list. An
    // interstitial prefers the default B, but only when a last resort exists, so a default alone
    // fails. A rewarded ad prefers the last resort A and falls back to B without one.
    const Case cases[] = {
        {"last resort and default",
         true,
         true,
         {"before interstitial home", "B show interstitial home"},
         {"before rewarded home", "A show rewarded home"}},
        {"default only", false, true, {"callback Failed"}, {"before rewarded home", "B show rewarded home"}},
        {"last resort only",
         true,
         false,
         {"before interstitial home", "A show interstitial home"},
         {"before rewarded home", "A show rewarded home"}},
    };
    for (const Case& c : cases) {
        // The reset empties the mediator in place, so the ads reference stays usable, but the
        // subscriptions are gone and have to be made again.
        AdsManager::Reset();
        Subscribe();
        ads.SetAdsSetting("home", 0);
        if (c.withLastResort) ads.SetLastAdsPlatform(&a);
        if (c.withDefault) ads.SetDefaultAds("home", &b);
        // The check writes lines of its own, which are dropped so that the comparison covers the
        // show alone.
        ads.IsReadyInterstitial("home");
        Take();
        ads.ShowInterstitial("home", Record());
        EXPECT_EQ(Take(), c.interstitial) << c.what;
        ads.IsReadyRewardBased("home");
        Take();
        ads.ShowRewardBased("home", Record());
        EXPECT_EQ(Take(), c.rewarded) << c.what;
        // In the "default only" case A holds no show, hence the question before Complete. The
        // lines written here are dropped by the first Take of the next pass.
        for (ScriptedAdsPlatform* platform : {&a, &b})
            if (platform->HoldsShow()) platform->Complete(AdsResult::Finished);
    }
}

TEST_F(AdsManagerTest, TheSelectionOfACheckServesTheNextShowOfAnyPlacementAndIsClearedByIt) {
    ads.AddAdsPlatform(&a);
    ads.AddAdsPlatform(&b);
    ads.SetAdsSetting("home", 0);
    ads.SetAdsSetting("shop", 0);
    b.readyInterstitial = true;
    ASSERT_TRUE(ads.IsReadyInterstitial("home"));
    // The selection is an index into the platform list: A is 0, B is 1, and -1 means none.
    EXPECT_EQ(ads.SelectedInterstitialPlatform(), 1);
    // A turns ready only after the check. A show that searched again would find A first, so B
    // being shown proves that the stored selection was used.
    a.readyInterstitial = true;
    Take();
    ads.ShowInterstitial("shop", Record());
    EXPECT_EQ(Take(), (std::vector<std::string>{"before interstitial shop", "B show interstitial shop"}))
        << "B is not asked again and A is not asked at all";
    b.Complete(AdsResult::Finished);
    EXPECT_EQ(ads.SelectedInterstitialPlatform(), -1);

    Take();
    // The selection is gone, so the show asks in list order and stops at A; B is still ready but
    // is not asked.
    ads.ShowInterstitial("shop", Record());
    EXPECT_EQ(Take(), (std::vector<std::string>{"A ready interstitial shop", "before interstitial shop",
                                                "A show interstitial shop"}))
        << "without a check, the first ready platform";
}

TEST_F(AdsManagerTest, ACustomConditionComesBeforeTheInterval) {
    ads.AddAdsPlatform(&a);
    a.readyInterstitial = true;
    ads.SetAdsSetting("home", 0);
    bool allowed = false;
    // The condition is evaluated at each check, so changing the captured flag is enough to open
    // the placement.
    ads.CustomReadyInterstitial("home", [&allowed] { return allowed; });
    EXPECT_FALSE(ads.IsReadyInterstitial("home"));
    EXPECT_EQ(Take(), std::vector<std::string>{"not ready interstitial home Custom"});
    allowed = true;
    EXPECT_TRUE(ads.IsReadyInterstitial("home"));

    a.showResult = AdsResult::Finished;
    std::optional<AdsResult> got;
    ads.SetAdsSetting("locked", 0);
    ads.CustomReadyInterstitial("locked", [] { return false; });
    // A refused check still reaches the caller as Failed, so code waiting for the callback does
    // not hang.
    ads.ShowInterstitialIfReady("locked", [&got](AdsResult result) { got = result; });
    EXPECT_EQ(got, AdsResult::Failed);
    // The variable still holds Failed from the call before, so Finished can only come from this
    // one.
    ads.ShowInterstitialIfReady("home", [&got](AdsResult result) { got = result; });
    EXPECT_EQ(got, AdsResult::Finished);
}

TEST_F(AdsManagerTest, ASecondBannerForAPlacementDestroysTheFirst) {
    ads.AddAdsPlatform(&a);
    a.readyBanner = true;
    std::vector<IAdsBanner*> loaded;
    // Both deliveries happen before CreateBanner returns, as the comparison below needs no step in
    // between.
    auto onLoad = [&loaded](IAdsBanner* banner) { loaded.push_back(banner); };
    IAdsBanner* first = ads.CreateBanner("bottom", engine::Color::black, onLoad);
    IAdsBanner* second = ads.CreateBanner("bottom", engine::Color::black, onLoad);
    EXPECT_EQ(loaded, (std::vector<IAdsBanner*>{first, second}));
    EXPECT_TRUE(a.banners[0]->destroyed);
    EXPECT_FALSE(a.banners[1]->destroyed);
    EXPECT_EQ(ads.GetBanner("bottom"), second);

    ads.RemoveBanner(second);
    // After the removal GetBanner answers with an empty banner instead of null.
    EXPECT_NE(ads.GetBanner("bottom"), second);
    EXPECT_NE(dynamic_cast<DummyBanner*>(ads.GetBanner("bottom")), nullptr);
}

TEST_F(AdsManagerTest, ABannerNoPlatformServesIsAnEmptyOneThatIsNotRegistered) {
    ads.AddAdsPlatform(&a);
    // Only the platform list is asked whether it is ready. A says no, then B is told to create at
    // once and yields nothing, which leaves the empty banner. Banners need no ads setting.
    ads.SetDefaultAds("bottom", &b);
    b.servesBanners = false;
    IAdsBanner* banner = ads.CreateBanner("bottom", engine::Color::black, nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A ready banner bottom", "B create banner bottom"}))
        << "the default platform is tried without asking";
    ASSERT_NE(dynamic_cast<DummyBanner*>(banner), nullptr);
    EXPECT_TRUE(banner->IsReady());
    banner->Destroy();
    EXPECT_NE(dynamic_cast<DummyBanner*>(ads.GetBanner("bottom")), nullptr);
}

TEST_F(AdsManagerTest, EachRequestNoBannerServesGetsItsOwnEmptyBanner) {
    ads.AddAdsPlatform(&a);
    a.readyBanner = true;
    IAdsBanner* top = ads.CreateBanner("top", engine::Color::black, nullptr);
    IAdsBanner* bottom = ads.GetBanner("bottom");
    IAdsBanner* side = ads.GetBanner("side");
    ASSERT_NE(dynamic_cast<DummyBanner*>(bottom), nullptr);
    ASSERT_NE(dynamic_cast<DummyBanner*>(side), nullptr);
    EXPECT_NE(bottom, side) << "unrelated placements never share one banner";
    EXPECT_NE(ads.GetBanner("bottom"), bottom) << "a new empty banner for every call";

    // An empty banner belongs to no registration, so destroying it must leave both the registered
    // one and the other empty one alone.
    bottom->Destroy();
    EXPECT_EQ(ads.GetBanner("top"), top) << "destroying an empty banner removes no registered one";
    EXPECT_TRUE(side->IsReady());
}

TEST_F(AdsManagerTest, LoadsTermsAndConsentGoToEveryPlatformInListOrder) {
    ads.AddAdsPlatform(&a);
    // B is added later but goes to the front, which is why its lines come first. Each request
    // visits the whole list before the next one starts.
    ads.AddAdsPlatformFirst(&b);
    ads.LoadInterstitial("home");
    ads.LoadRewardBased("home");
    ads.SetUserConsent(true);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"B load interstitial home", "A load interstitial home", "B load rewarded home",
                                        "A load rewarded home", "B consent yes", "A consent yes"}));
    EXPECT_EQ(ads.GetTerms(), (std::vector<std::string>{"https://B.example/terms", "https://A.example/terms"}));
    ads.RemoveAdsPlatform(&b);
    EXPECT_EQ(ads.GetTerms(), std::vector<std::string>{"https://A.example/terms"});
}

// The number 1 and the text "1" are different keys here, and a check of a key without a setting
// throws. The house-ad manager, in contrast, matches such keys by their text.
TEST_F(AdsManagerTest, ThePlacementKeysOwnEqualityKeepsNumberAndTextApart) {
    ads.SetAdsSetting(1, 0);
    EXPECT_THROW(ads.IsReadyInterstitial("1"), std::out_of_range) << "the text 1 has no setting";
    EXPECT_NO_THROW(ads.IsReadyInterstitial(1));
}

} // namespace
} // namespace KesUtil::Ads::test::Runtime_Ads_AdsManagerTest
