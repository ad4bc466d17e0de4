/*
 * Runs the local ad network against a real scene, stepping frames and clicking objects by name as
 * a player would. The fixture builds an app screen, initializes the network and turns each event
 * into a line of text, which tests collect with Take. Most tests call LoadAndShow and then step
 * through the countdown, 60 frames to a second, checking labels, events and in one case the pixels
 * of a screenshot. The last test puts the mediator and the platform on top of the same network.
 */
#include "Runtime/AdNetwork/LocalAdNetwork.h"
#include "Runtime/AdNetwork/AdNetworkPlatform.h"
#include "Runtime/AdNetwork/PlaceholderAd.h"
#include "Runtime/Ads/AdsTestWorld.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "engine/backend/PictureFile.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KesUtil::AdNetwork::test::Runtime_AdNetwork_LocalAdNetworkTest {
namespace {

// The local network over an app screen (a camera, a canvas and a button the ad must cover), its
// events written as "Loaded Interstitial unit".
class LocalAdNetworkTest : public Ads::test::AdsTest {
protected:
    LocalAdNetworkTest() {
        engine::Transform* canvas = test_canvas::MakeCanvas();
        engine::GameObject* app = test_canvas::FullScreen("AppButton", canvas);
        app->AddComponent<engine::Image>()->color = {0.2f, 0.5f, 0.3f, 1};
        // The counter tells whether a click got through the ad to the app.
        app->AddComponent<engine::Button>()->onClick.AddListener([this] { ++appClicks; });
        test_canvas::Label("AppTitle", canvas, {0, 0}, {900, 200}, 90, "The app");
        network->SetEventHandler([this](const AdEvent& event) {
            events.push_back(std::string(AdEventKindName(event.kind)) + " " + AdFormatName(event.format) + " " +
                             event.adUnitId + (event.message.empty() ? "" : ": " + event.message));
        });
        bool ready = false;
        network->Initialize([&ready] { ready = true; });
        // The completion is expected within one frame, so every test starts with an initialized
        // network.
        world.Step();
        EXPECT_TRUE(ready);
    }

    // Forty frames are enough for the load to finish; the extra frame after Show lets the ad
    // appear before the test looks at it.
    void LoadAndShow(AdFormat format) {
        network->Load(format, "unit");
        world.Step(40);
        network->Show(format, "unit");
        world.Step();
    }
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    static PlaceholderAd* Ad() { return engine::FindObjectOfType<PlaceholderAd>(); }
    // A name that Find does not return reads "(hidden)", so absence is checked with the same
    // comparison as a text. An object that is found must carry a Text component.
    static std::string Text(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<engine::Text>()->text : "(hidden)";
    }
    // Pictures go to the folder named by SCREENSHOT_DIR, or to the test world's own folder when it
    // is unset, and are read back from there for checking.
    engine::test::PictureFile Shoot(const std::string& name) {
        const char* folder = std::getenv("SCREENSHOT_DIR");
        const std::filesystem::path path = (folder ? std::filesystem::path(folder) : world.persistentPath()) / name;
        EXPECT_TRUE(engine::Screenshot(path.string()));
        return engine::test::PictureFile(path);
    }

    // Declared before the network, which is built from it.
    LocalAdNetworkSettings settings;
    std::shared_ptr<LocalAdNetwork> network = std::make_shared<LocalAdNetwork>(settings);
    std::vector<std::string> events;
    int appClicks = 0;
};

// The load must take longer than 20 frames and at most 40, about a third to two thirds of a
// second. Until then nothing is reported and the unit does not count as loaded.
TEST_F(LocalAdNetworkTest, ALoadReportsAfterItsLoadTime) {
    network->Load(AdFormat::Interstitial, "unit");
    world.Step(20);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(network->IsLoaded(AdFormat::Interstitial, "unit"));
    world.Step(20);
    EXPECT_EQ(Take(), std::vector<std::string>{"Loaded Interstitial unit"});
    EXPECT_TRUE(network->IsLoaded(AdFormat::Interstitial, "unit"));
    EXPECT_FALSE(network->IsLoaded(AdFormat::Rewarded, "unit")) << "each kind of ad is its own unit";
}

// Covers four failures. A load before Initialize is refused; a show straight after a load finds no
// ad, because the load is still running; that load then ends with "no fill". Last, a rewarded ad
// may load behind an open interstitial but cannot be shown over it.
TEST_F(LocalAdNetworkTest, FailuresAreReportedAsTheNetworkWould) {
    LocalAdNetworkSettings empty;
    empty.fill = false;
    auto notStarted = std::make_shared<LocalAdNetwork>(empty);
    // This handler keeps only the message, since the kind and unit do not matter for these three
    // failures.
    notStarted->SetEventHandler([this](const AdEvent& event) { events.push_back(event.message); });
    notStarted->Load(AdFormat::Rewarded, "unit");
    notStarted->Initialize(nullptr);
    notStarted->Load(AdFormat::Rewarded, "unit");
    notStarted->Show(AdFormat::Rewarded, "unit");
    world.Step(40);
    EXPECT_EQ(Take(), (std::vector<std::string>{"the ad network is not initialized", "no ad is loaded", "no fill"}));

    LoadAndShow(AdFormat::Interstitial);
    network->Load(AdFormat::Rewarded, "unit");
    world.Step(40);
    network->Show(AdFormat::Rewarded, "unit");
    world.Step();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"Loaded Interstitial unit", "Shown Interstitial unit", "Loaded Rewarded unit",
                                        "Failed Rewarded unit: another ad is on screen"}));
}

TEST_F(LocalAdNetworkTest, AnInterstitialClosesOnlyAfterItsCountdownAndIsThenUsedUp) {
    LoadAndShow(AdFormat::Interstitial);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Loaded Interstitial unit", "Shown Interstitial unit"}));
    ASSERT_NE(Ad(), nullptr);
    EXPECT_TRUE(engine::SceneManager::GetSceneByName(settings.sceneName).isLoaded());
    EXPECT_EQ(Text("Kind"), "Interstitial");
    EXPECT_EQ(Text("CloseButton"), "(hidden)");
    // One second of the five has passed, so the countdown reads 4. The close button stays hidden
    // until the remaining four seconds are over.
    world.Step(60);
    EXPECT_EQ(Text("Countdown"), "4");
    EXPECT_EQ(Text("Status"), "Close in 4 s");
    world.Click("AppButton");
    EXPECT_EQ(appClicks, 0) << "the ad takes every touch";

    world.Step(4 * 60);
    EXPECT_EQ(Text("CloseLabel"), "Close");
    const engine::test::PictureFile shot = Shoot("ad_network_interstitial_closable.png");
    ASSERT_TRUE(shot.loaded());
    struct Case {
        const char* what;
        int x, y;
        int r, g, b;
    };
    // The third point lies on the app's full-screen button, whose own colour would be about 51,
    // 128, 77; finding the dark backdrop there proves the ad covers it.
    const Case pixels[] = {{"the picture", 540, 700, 56, 115, 191},
                           {"the close button", 940, 90, 217, 64, 64},
                           {"the backdrop over the app", 540, 1850, 20, 23, 31}};
    for (const Case& c : pixels) {
        const auto pixel = shot.At(c.x, c.y);
        // Each channel may differ by 6, so small differences in rendering do not fail the test.
        EXPECT_NEAR(pixel.r, c.r, 6) << c.what;
        EXPECT_NEAR(pixel.g, c.g, 6) << c.what;
        EXPECT_NEAR(pixel.b, c.b, 6) << c.what;
    }
    world.Click("CloseButton");
    world.Step(2);
    // Closing after the countdown reports Finished, removes the ad object and uses up the loaded
    // unit, so a further show needs a new load.
    EXPECT_EQ(Take(), std::vector<std::string>{"Finished Interstitial unit"});
    EXPECT_EQ(Ad(), nullptr);
    EXPECT_FALSE(network->IsLoaded(AdFormat::Interstitial, "unit"));
    EXPECT_FALSE(network->IsShowing());
}

// The same button gives two outcomes. After 3 of 15 seconds it reads "Skip" with 12 seconds left,
// and pressing it reports Skipped. After the full 15 seconds it reads "Close" and reports
// Finished.
TEST_F(LocalAdNetworkTest, ARewardedAdClosedEarlyIsSkippedAndWatchedToTheEndIsFinished) {
    LoadAndShow(AdFormat::Rewarded);
    world.Step(3 * 60);
    EXPECT_EQ(Text("CloseLabel"), "Skip");
    EXPECT_EQ(Text("Status"), "Reward in 12 s");
    const engine::test::PictureFile counting = Shoot("ad_network_rewarded_counting.png");
    ASSERT_TRUE(counting.loaded());
    world.Click("CloseButton");
    world.Step();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"Loaded Rewarded unit", "Shown Rewarded unit", "Skipped Rewarded unit"}));

    LoadAndShow(AdFormat::Rewarded);
    world.Step(15 * 60);
    EXPECT_EQ(Text("Status"), "Reward earned");
    EXPECT_EQ(Text("CloseLabel"), "Close");
    world.Click("CloseButton");
    world.Step();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"Loaded Rewarded unit", "Shown Rewarded unit", "Finished Rewarded unit"}));
}

TEST_F(LocalAdNetworkTest, TheMediatorShowsAWatchedRewardedAdThroughThePlatform) {
    AdNetworkPlatform platform(network);
    platform.SetAdUnit(AdFormat::Rewarded, "reward", "unit");
    ads.AddAdsPlatform(&platform);
    ads.SetAdsSetting("reward", 0);
    ads.LoadRewardBased("reward");
    world.Step(40);
    ASSERT_TRUE(ads.IsReadyRewardBased("reward"));
    // Empty until the callback runs, so a callback that never came cannot pass for a result.
    std::optional<Ads::AdsResult> result;
    ads.ShowRewardBased("reward", [&result](Ads::AdsResult r) { result = r; });
    // Sixteen seconds are more than the ad's fifteen, yet it is still showing: the end of the
    // countdown does not close it, only the button does.
    world.Step(16 * 60);
    EXPECT_TRUE(ads.IsShowingAds());
    world.Click("CloseButton");
    world.Step();
    EXPECT_EQ(result, Ads::AdsResult::Finished);
    EXPECT_FALSE(ads.IsShowingAds());
    // Gives the reload that the platform starts after a show the same 40 frames as a first load.
    world.Step(40);
    AdvanceClock(1);
    EXPECT_TRUE(ads.IsReadyRewardBased("reward")) << "the platform loaded the unit again";
}

} // namespace
} // namespace KesUtil::AdNetwork::test::Runtime_AdNetwork_LocalAdNetworkTest
