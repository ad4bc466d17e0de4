/*
 * The tests cover the house-ad manager from the choice of an entry to the ad on screen. Scripted
 * random draws make the weighted choice predictable, and the registered templates supply real
 * interstitials and banners, whose countdown and reload advance as the test world steps its
 * frames. Most tests call the manager directly; the banner reload goes through the mediator,
 * because the replacement is requested there.
 */
#include "AdsTestWorld.h"
#include "HouseAdTemplates.h"

#include "Runtime/Ads/EngineAnalytics.h"
#include "Runtime/Ads/LocalAdsManager.h"
#include "Runtime/Ads/LocalBannerController.h"
#include "Runtime/Ads/LocalInterstitialController.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandomSource.h"
#include "engine/io/Application.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace KesUtil::Ads::test::Runtime_Ads_LocalAdsManagerTest {
namespace {

class LocalAdsManagerTest : public AdsTest {
protected:
    LocalAdsManagerTest() { RegisterHouseAdTemplates(); }
    // The random source and the analytics sink are global. The sink of the click test refers to a
    // local vector, so it must not stay installed after the test.
    ~LocalAdsManagerTest() override {
        engine::Random::ResetSource();
        EngineAnalytics::ResetSink();
    }

    static void Script(std::initializer_list<double> draws) {
        engine::Random::SetSource(std::make_unique<engine::ScriptedRandomSource>(draws));
    }
    // Each call makes a new choice and may use up a scripted draw.
    std::string Drawn(const AdsPlacement& placement) const {
        auto entry = house.GetAds(placement);
        return entry ? entry->Id : "none";
    }

    LocalAdsManager& house = *LocalAdsManager::Instance();
};

// The weights add up to 4, so the draws are 0 to 3. The running sum is 1 after A and 4 after B: a
// draw of 1 still stops at A, a draw of 2 goes on to B. Each entry gets two of the four draws
// despite the weights.
TEST_F(LocalAdsManagerTest, WeightsOneAndThreeComeOutAboutHalfEach) {
    house.SetAdsSetting("A", "home", "HouseAds/Interstitial", 1);
    house.SetAdsSetting("B", "home", "HouseAds/Interstitial", 3);
    // Draws 0 and 1 take A, 2 and 3 take B: the running sum is compared with "at least".
    Script({0, 1, 2, 3});
    std::string drawn;
    for (int i = 0; i < 4; ++i)
        drawn += Drawn("home");
    EXPECT_EQ(drawn, "AABB");

    engine::Random::ResetSource();
    std::map<std::string, int> counts;
    for (int i = 0; i < 10000; ++i)
        ++counts[Drawn("home")];
    // At even odds, 10000 draws have a standard deviation of 50, so a tolerance of 250 leaves five
    // of them and a chance failure is very unlikely.
    EXPECT_NEAR(counts["A"], 5000, 250);
    EXPECT_NEAR(counts["B"], 5000, 250);
}

TEST_F(LocalAdsManagerTest, OnlyReadyEntriesOfThePlacementAreDrawn) {
    house.SetAdsSetting("Zero", "solo", "HouseAds/Interstitial", 0);
    Script({0});
    EXPECT_EQ(Drawn("solo"), "Zero") << "a single ready entry is chosen whatever its weight";
    engine::Random::ResetSource();

    bool open = false;
    // The condition is asked again at each check, so the flag can open the entry later. The ready
    // entry for "shop" must not make "home" ready.
    house.SetAdsSetting("Closed", "home", "HouseAds/Banner", 5, [&open] { return open; });
    house.SetAdsSetting("Other", "shop", "HouseAds/Banner", 5);
    EXPECT_FALSE(house.IsReadyInterstitial("home"));
    EXPECT_FALSE(house.IsReadyRewardBased("home"));
    EXPECT_FALSE(house.IsReadyBanner("home"));
    std::vector<IAdsBanner*> loaded;
    IAdsBanner* banner =
        house.CreateBanner("home", engine::Color::black, [&loaded](IAdsBanner* b) { loaded.push_back(b); });
    ASSERT_NE(banner, nullptr) << "a banner request with an empty slot falls back to the entry anyway";
    EXPECT_EQ(loaded, std::vector<IAdsBanner*>{banner});
    open = true;
    EXPECT_TRUE(house.IsReadyBanner("home"));
    // The entry names a banner template, yet the interstitial check accepts it too: an entry is
    // not tied to one kind of ad.
    EXPECT_TRUE(house.IsReadyInterstitial("home"));
}

TEST_F(LocalAdsManagerTest, NumberAndTextKeysWithTheSameTextAreServedAlike) {
    // Entries are matched by the placement's text, so the number 1 and the text "1" reach the same
    // entry.
    house.SetAdsSetting("One", 1, "HouseAds/Interstitial", 1);
    EXPECT_EQ(Drawn("1"), "One");
    EXPECT_EQ(Drawn(1), "One");
    EXPECT_EQ(Drawn(2), "none");
}

TEST_F(LocalAdsManagerTest, AShowUsesTheCheckedEntryOnceThenDrawsAgain) {
    test_canvas::MakeCanvas();
    // A has no template, so a show of A fails and a show of B opens the interstitial.
    house.SetAdsSetting("A", "home", "HouseAds/Nowhere", 1);
    house.SetAdsSetting("B", "home", "HouseAds/Interstitial", 3);
    // With weights 1 and 3, the draw 3 chooses B and the draw 0 chooses A.
    auto draws = std::make_unique<engine::ScriptedRandomSource>(std::initializer_list<double>{3, 0});
    // Taken before the move. The object stays at the same address and lives until the source is
    // replaced or reset.
    engine::ScriptedRandomSource& scripted = *draws;
    engine::Random::SetSource(std::move(draws));
    std::vector<AdsResult> results;
    auto report = [&results](AdsResult r) { results.push_back(r); };

    ASSERT_TRUE(house.IsReadyInterstitial("home"));
    house.ShowInterstitial("home", report);
    EXPECT_EQ(scripted.drawn(), 1u) << "the show took the checked entry without a draw";
    // Closing the ad reports Finished at once, without waiting for the countdown.
    engine::FindObjectOfType<LocalInterstitialController>()->Close();
    EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Finished});

    // The checked entry was used up, so the second draw, 0, picks A, whose missing template makes
    // the show fail.
    house.ShowInterstitial("home", report);
    EXPECT_EQ(scripted.drawn(), 2u) << "a second show without a check draws again";
    EXPECT_EQ(results, (std::vector<AdsResult>{AdsResult::Finished, AdsResult::Failed}));
}

TEST_F(LocalAdsManagerTest, TheInterstitialCountsDownThenShowsItsCloseButtonAndReportsFinished) {
    struct Case {
        const char* what;
        bool rewarded;
        int seconds;
    };
    // Without an explicit duration an interstitial counts down from 5 and a rewarded ad from 20.
    const Case cases[] = {{"interstitial", false, 5}, {"rewarded", true, 20}};
    engine::Transform* canvas = test_canvas::MakeCanvas();
    house.SetAdsSetting("A", "home", "HouseAds/Interstitial", 1);
    for (const Case& c : cases) {
        std::optional<AdsResult> result;
        auto report = [&result](AdsResult r) { result = r; };
        if (c.rewarded) {
            house.ShowRewardBased("home", report);
        } else {
            house.ShowInterstitial("home", report);
        }
        engine::GameObject* ad = engine::GameObject::Find("HouseInterstitial(Clone)");
        ASSERT_NE(ad, nullptr) << c.what;
        EXPECT_EQ(ad->transform()->parent(), canvas) << "under the first canvas";
        EXPECT_EQ(ad->transform()->localScale().z, 0) << "scale (1, 1, 0)";
        // Fetched while the counter is visible, since it can no longer be found by name once the
        // countdown is over.
        auto* counter = engine::GameObject::Find("TimeCount")->GetComponent<engine::Text>();

        // Read in the middle of each second: the full count twice, then down to 1.
        std::vector<std::string> readings, expected{std::to_string(c.seconds)};
        // For 5 seconds this gives 5, 5, 4, 3, 2, 1: six readings, one more than the seconds
        // counted.
        for (int k = 1; k <= c.seconds; ++k)
            expected.push_back(std::to_string(c.seconds - k + 1));
        // The world runs 60 frames a second, so 30 frames put the readings at half seconds, away
        // from the moments when the number changes.
        world.Step(30);
        for (int k = 0; k <= c.seconds; ++k) {
            readings.push_back(counter->text);
            EXPECT_EQ(engine::GameObject::Find("CloseButton"), nullptr) << c.what << " at " << k << ".5 s";
            world.Step(60);
        }
        EXPECT_EQ(readings, expected) << c.what;
        ASSERT_NE(engine::GameObject::Find("CloseButton"), nullptr) << c.what;
        EXPECT_EQ(engine::GameObject::Find("TimeCount"), nullptr);
        // The end of the countdown alone reports nothing; the result waits for the click.
        EXPECT_FALSE(result);
        world.Click("CloseButton");
        EXPECT_EQ(result, AdsResult::Finished) << c.what;
        // The closed ad leaves the scene with the next frame. The next case looks up its objects
        // by the same names, so the old ones must be gone.
        world.Step();
        EXPECT_EQ(engine::GameObject::Find("HouseInterstitial(Clone)"), nullptr);
    }
}

TEST_F(LocalAdsManagerTest, AShowWithNothingToShowFails) {
    house.SetAdsSetting("A", "home", "HouseAds/Interstitial", 1);
    house.SetAdsSetting("Missing", "lost", "HouseAds/Nowhere", 1);
    std::vector<AdsResult> results;
    auto report = [&results](AdsResult r) { results.push_back(r); };
    // No entry serves this placement. The shows after it fail for want of a canvas, of a template
    // and again of an entry, the last one with an explicit duration.
    house.ShowInterstitial("other", report);
    // No canvas is loaded yet.
    house.ShowInterstitial("home", report);
    test_canvas::MakeCanvas();
    house.ShowInterstitial("lost", report);
    house.ShowInterstitial("nobody", report, 5);
    // Four results for four shows: each failure reports exactly once.
    EXPECT_EQ(results, std::vector<AdsResult>(4, AdsResult::Failed));
}

TEST_F(LocalAdsManagerTest, ABannerReplacesItselfThroughTheMediatorEverySixtySeconds) {
    house.SetAdsSetting("Strip", "bottom", "HouseAds/Banner", 1);
    // The mediator has to know the manager, as the replacement banner is registered there in place
    // of the old one.
    ads.AddAdsPlatform(&house);
    std::vector<IAdsBanner*> delivered;
    auto onLoad = [&delivered](IAdsBanner* banner) { delivered.push_back(banner); };
    // No canvas exists in this test: creating a banner, unlike showing an interstitial, does not
    // need one.
    IAdsBanner* first = ads.CreateBanner("bottom", engine::Color::black, onLoad);
    ASSERT_NE(dynamic_cast<LocalBannerController*>(first), nullptr);
    world.Step(59 * 60);
    EXPECT_EQ(delivered.size(), 1u);
    // 3540 frames have passed, so 62 more reach 3602, just beyond the 3600 frames of the 60-second
    // period.
    world.Step(62);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_NE(delivered[1], first);
    EXPECT_EQ(ads.GetBanner("bottom"), delivered[1]);
    // The replaced banner needs one more frame to leave the scene.
    world.Step();
    EXPECT_EQ(engine::FindObjectsOfType<LocalBannerController>().size(), 1u) << "the first banner is gone";

    // Destroyed by its owner before the reload, a banner is not replaced.
    delivered[1]->Destroy();
    // 61 seconds would cover another reload, so an unchanged count shows that destroying the
    // banner also ended its timer.
    world.Step(61 * 60);
    EXPECT_EQ(delivered.size(), 2u);
    EXPECT_TRUE(engine::FindObjectsOfType<LocalBannerController>().empty());
}

TEST_F(LocalAdsManagerTest, TheBannerButtonReportsTheClickAndOpensTheStorePage) {
    test_canvas::MakeCanvas();
    house.SetAdsSetting("Strip", "bottom", "HouseAds/Banner", 1);
    std::vector<std::string> events;
    EngineAnalytics::SetSink([&events](const std::string& name, const EngineAnalytics::Values& values) {
        std::string line = name;
        // The fields are joined in the order in which the event holds them, and the expected line
        // relies on that order.
        for (const auto& [key, value] : values)
            line += " " + key + "=" + value;
        events.push_back(line);
    });
    IAdsBanner* banner = house.CreateBanner("bottom", engine::Color::black, nullptr);
    // Places the banner under the canvas, where the click can reach its button.
    banner->SetPosition(engine::GameObject::Find("Canvas")->transform(), {0, -860});
    world.Step();
    world.Click("BannerButton");
    EXPECT_EQ(events,
              std::vector<std::string>{"clickHouseAds type=houseAds id=com.kestor.other campaign=house_banner"});
    // The = and & inside the referrer are percent-encoded, so the store page receives the source
    // and campaign as one parameter.
    EXPECT_EQ(engine::Application::openedURLs(),
              std::vector<std::string>{"market://details?id=com.kestor.other"
                                       "&referrer=utm_source%3Dkestor%26utm_campaign%3Dhouse_banner"});
}

} // namespace
} // namespace KesUtil::Ads::test::Runtime_Ads_LocalAdsManagerTest
