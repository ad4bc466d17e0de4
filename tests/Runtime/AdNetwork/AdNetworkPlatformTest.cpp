/*
 * Checks the path from the ads mediator through AdNetworkPlatform to a scripted network and back.
 * The fixture registers the platform with two ad units and writes notifications, callbacks and
 * network calls into one shared journal, so a single comparison proves both what happened and in
 * which order. Tests act as the network by calling Emit, then empty the journal with Take and
 * compare it. Time moves only where a test calls AdvanceClock, which lets the watched seconds of a
 * rewarded ad be set exactly.
 */
#include "ScriptedAdNetwork.h"

#include "Runtime/AdNetwork/AdNetworkPlatform.h"
#include "Runtime/Ads/AdsTestWorld.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KesUtil::AdNetwork::test::Runtime_AdNetwork_AdNetworkPlatformTest {
namespace {

using Ads::AdsPlacement;
using Ads::AdsResult;
using Ads::AdsType;

// The mediator over the ad network's platform over the scripted network, every notification and
// network call in one journal; a notification also notes the two showing flags.
class AdNetworkPlatformTest : public Ads::test::AdsTest {
protected:
    // The body runs after the members are built, so the platform is complete when its address goes
    // to the mediator. The "shop" placement is left out on purpose of the ad units and used by a
    // later test.
    AdNetworkPlatformTest() {
        platform.SetAdUnit(AdFormat::Interstitial, "home", "inter_unit");
        platform.SetAdUnit(AdFormat::Rewarded, "reward", "reward_unit");
        ads.AddAdsPlatform(&platform);
        ads.SetAdsSetting("home", 30);
        ads.SetAdsSetting("reward", 0);
        ads.SubscribeBeforePlayAds([this](const AdsPlacement& p, AdsType type) {
            journal.push_back("before " + Kind(type) + " " + p.ToString() + Flags());
        });
        ads.SubscribeAfterPlayedAds([this](const AdsPlacement& p, AdsType type, AdsResult result) {
            journal.push_back("after " + Kind(type) + " " + p.ToString() + " " + Result(result) + Flags());
        });
        ads.SubscribeNotReadyAds([this](const AdsPlacement& p, AdsType type, const std::string& reason) {
            journal.push_back("not ready " + Kind(type) + " " + p.ToString() + " " + reason);
        });
    }

    static std::string Kind(AdsType type) { return type == AdsType::RewardBase ? "rewarded" : "interstitial"; }
    static std::string Result(AdsResult result) {
        return KesDB::Variable::EnumNames<AdsResult>::Info().Format(static_cast<int>(result));
    }
    // Shows the mediator's flags at the moment of an entry: "[I-]" while an interstitial is
    // showing, "[-R]" for a rewarded ad and "[--]" for none.
    std::string Flags() const {
        return std::string(" [") + (ads.IsShowingInterstital ? "I" : "-") + (ads.IsShowingRewardBased ? "R" : "-") +
               "]";
    }
    Ads::AdsCallback Record() {
        return [this](AdsResult result) { journal.push_back("callback " + Result(result) + Flags()); };
    }
    // Empties the journal while returning it, so each expectation covers only what happened since
    // the previous Take.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    // The order of these members matters: the network keeps a pointer to the journal and the
    // platform is built from the network, so each must exist before the next.
    std::vector<std::string> journal;
    std::shared_ptr<ScriptedAdNetwork> network = std::make_shared<ScriptedAdNetwork>(&journal);
    AdNetworkPlatform platform{network};
};

TEST_F(AdNetworkPlatformTest, AnInterstitialGoesThroughEveryStateInOrder) {
    ads.Initialize(false, [this] { journal.push_back("initialized"); });
    network->FinishInitialize();
    ads.LoadInterstitial("home");
    // Asking too early is itself an event: this query puts the "not ready ... NoFill" entry into
    // the journal expected below.
    EXPECT_FALSE(ads.IsReadyInterstitial("home"));
    network->Emit(AdEventKind::Loaded, AdFormat::Interstitial, "inter_unit");
    EXPECT_EQ(Take(), (std::vector<std::string>{"initialize", "initialized", "load Interstitial inter_unit",
                                                "not ready interstitial home NoFill", "network Loaded"}));

    ASSERT_TRUE(ads.IsReadyInterstitial("home"));
    EXPECT_EQ(ads.SelectedInterstitialPlatform(), 0);
    ads.ShowInterstitial("home", Record());
    EXPECT_TRUE(ads.IsShowingAds());
    network->Emit(AdEventKind::Shown, AdFormat::Interstitial, "inter_unit");
    EXPECT_TRUE(ads.IsShowingInterstital);
    network->Emit(AdEventKind::Finished, AdFormat::Interstitial, "inter_unit");
    // The flag is already set in the "before" entry and already cleared in "after" and "callback",
    // so listeners see the new state. The used unit is requested again before either of the
    // closing notifications goes out.
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "before interstitial home [I-]",
                          "show Interstitial inter_unit",
                          "network Shown",
                          "network Finished",
                          "load Interstitial inter_unit",
                          "after interstitial home Finished [--]",
                          "callback Finished [--]",
                      }));
    // Finishing also stamps the placement with the current time and drops the selected platform
    // from index 0 back to -1.
    EXPECT_EQ(ads.AdsData().at("home").LastPlayedAdsTime, Now());
    EXPECT_EQ(ads.SelectedInterstitialPlatform(), -1);
    EXPECT_FALSE(ads.IsShowingAds());
}

// The watched time can overrule the network: an ad skipped after 3 seconds stays Skipped, while
// one skipped after 14 seconds counts as Finished. Finished and Failed pass through as reported.
TEST_F(AdNetworkPlatformTest, TheRewardedOutcomesOfTheNetworkAndTheAdmitTime) {
    struct Case {
        AdEventKind reported;
        int secondsWatched;
        AdsResult expected;
    };
    const Case cases[] = {
        {AdEventKind::Finished, 15, AdsResult::Finished},
        {AdEventKind::Skipped, 3, AdsResult::Skipped},
        {AdEventKind::Skipped, 14, AdsResult::Finished},
        {AdEventKind::Failed, 0, AdsResult::Failed},
    };
    for (const Case& c : cases) {
        AdvanceClock(1);
        network->Emit(AdEventKind::Loaded, AdFormat::Rewarded, "reward_unit");
        ASSERT_TRUE(ads.IsReadyRewardBased("reward"));
        ads.ShowRewardBased("reward", Record());
        network->Emit(AdEventKind::Shown, AdFormat::Rewarded, "reward_unit");
        AdvanceClock(c.secondsWatched);
        // Drops the entries for loading and showing, so the comparison below holds only what the
        // final report causes.
        Take();
        engine::LogCapture log;
        network->Emit(c.reported, AdFormat::Rewarded, "reward_unit", "the network broke");
        const std::string expected = Result(c.expected);
        EXPECT_EQ(Take(), (std::vector<std::string>{
                              std::string("network ") + AdEventKindName(c.reported), "load Rewarded reward_unit",
                              "after rewarded reward " + expected + " [--]", "callback " + expected + " [--]"}))
            << AdEventKindName(c.reported) << " after " << c.secondsWatched << " s";
        // Only the failed case may log the warning, and it must carry the network's own message.
        EXPECT_EQ(log.Count(engine::LogType::Warning, "failed to show: the network broke"),
                  c.reported == AdEventKind::Failed ? 1 : 0);
    }
}

// A rewarded ad is on screen while unrelated events arrive. Asking to load the same unit meanwhile
// leaves no "load" entry, the failure of an interstitial that is not showing is logged as a load
// failure, and the end of another unit does not end the show.
TEST_F(AdNetworkPlatformTest, EventsOfOtherUnitsAndLoadFailuresLeaveAShowAlone) {
    network->Emit(AdEventKind::Loaded, AdFormat::Rewarded, "reward_unit");
    ads.ShowRewardBased("reward", Record());
    ads.LoadRewardBased("reward");
    engine::LogCapture log;
    network->Emit(AdEventKind::Failed, AdFormat::Interstitial, "inter_unit", "no fill");
    network->Emit(AdEventKind::Finished, AdFormat::Rewarded, "another_unit");
    EXPECT_EQ(log.Count(engine::LogType::Warning, "Interstitial ad unit inter_unit failed to load: no fill"), 1);
    EXPECT_TRUE(ads.IsShowingRewardBased);
    EXPECT_EQ(Take(), (std::vector<std::string>{"network Loaded", "before rewarded reward [-R]",
                                                "show Rewarded reward_unit", "network Failed", "network Finished"}))
        << "the unit on screen is not loaded again until its show ends";
}

// Calls the platform directly for a placement that has a setting but no ad unit. Showing answers
// Failed through the callback, and loading never reaches the network, so the callback is the only
// entry.
TEST_F(AdNetworkPlatformTest, APlacementWithoutAdUnitIsNeverReadyAndCannotShow) {
    ads.SetAdsSetting("shop", 0);
    platform.ShowInterstitial("shop", Record());
    EXPECT_FALSE(platform.IsReadyRewardBased("shop"));
    platform.LoadInterstitial("shop");
    EXPECT_EQ(Take(), std::vector<std::string>{"callback Failed [--]"});
    EXPECT_EQ(ads.GetTerms(), std::vector<std::string>{"https://ads.example/privacy"});
    // Consent given to the mediator must arrive at the network as one call.
    ads.SetUserConsent(false);
    EXPECT_EQ(Take(), std::vector<std::string>{"consent no"});
}

// The network is shared and outlives the inner platform, so the platform has to remove its handler
// when it is destroyed. The fixture's own platform uses the same network, and the last check shows
// that no handler is left for it either.
TEST_F(AdNetworkPlatformTest, APlatformGoneLeavesTheNetworkWithoutHandler) {
    {
        AdNetworkPlatform other(network);
        EXPECT_TRUE(network->HasHandler());
    }
    EXPECT_FALSE(network->HasHandler());
}

} // namespace
} // namespace KesUtil::AdNetwork::test::Runtime_AdNetwork_AdNetworkPlatformTest
