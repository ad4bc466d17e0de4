/*
 * Drives the promoted-apps popup through a simulated UI: opening it, waiting out the close
 * countdown, clicking its buttons, and using it as an ad platform. The fixture puts the popup over
 * a lobby screen and routes analytics events and back-key presses into logs that the tests read.
 * The popup offers three apps, of which the first is the running game; ordinary openings filter by
 * running app and device language, while forced views and the arrows walk the plain list. Tests
 * that swap the translator build a new popup afterwards.
 */
#include "LocalAdsPopupScene.h"

#include "Runtime/Ads/AdsManager.h"
#include "Runtime/Analytics/RecordingAnalyticsLib.h"
#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/LocalAds/LocalAdsController.h"
#include "Runtime/LocalAds/LocalAdsService.h"
#include "Runtime/PageService/PageController.h"
#include "Runtime/PageService/PageManager.h"
#include "Runtime/ServiceSdk/ServiceTestScope.h"
#include "Runtime/UIFlow/FlowScreen.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandomSource.h"
#include "engine/io/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Runtime_LocalAds_LocalAdsControllerTest {

namespace {

using KesUtil::Analytics::test::RecordingAnalyticsLib;
using KesUtil::LocalAds::LocalAdsController;
using KesUtil::LocalAds::LocalAdsService;

// The popup over a lobby screen of the UI flow, in an English install of "com.kestor.this", with
// the shipped translation and a recording analytics service.
class LocalAdsControllerTest : public LocalAdsPopupTest {
protected:
    // The identifier and language are set before any popup opens because the choice of app depends
    // on both. The journal is cleared last, so entries made while the screens are set up do not
    // count.
    LocalAdsControllerTest() {
        engine::Application::SetIdentifier("com.kestor.this");
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
        LocalAdsService::Translator() = ShippedTranslation("English");
        // The service takes ownership of the recorder, so the log is shared with the fixture to
        // stay readable from the tests.
        KesUtil::Analytics::Analytics::Instance()->addService(std::make_unique<RecordingAnalyticsLib>(recorded));
        canvas = test_canvas::MakeCanvas();
        lobby = Screen("Lobby", canvas);
        flow.Enter(lobby, KesUtil::UIFlow::OpenMode::Change);
        flow.SetBackKeyAction([this] { journal.push_back("lobby back"); });
        popup = BuildLocalAdsPopup(canvas);
        journal.clear();
    }
    // One test installs a scripted random source, which is global and would otherwise carry over
    // into later tests.
    ~LocalAdsControllerTest() override { engine::Random::ResetSource(); }

    // A name that Find does not return gives "(hidden)" rather than a crash. A found object must
    // carry a Text component, since that pointer is not checked.
    std::string Text(const char* name) const {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<engine::Text>()->text : "(hidden)";
    }
    std::string ShownApp() const { return popup->Shown() ? popup->Shown()->GooglePlayAppId : "none"; }
    bool CloseUsable() const { return popup->closeButton->interactable(); }

    KesUtil::ServiceSdk::test::ServiceTestScope services;
    std::shared_ptr<RecordingAnalyticsLib::Log> recorded = std::make_shared<RecordingAnalyticsLib::Log>();
    engine::Transform* canvas = nullptr;
    FlowScreen* lobby = nullptr;
    LocalAdsController* popup = nullptr;
};

TEST_F(LocalAdsControllerTest, TheFixedTextsComeFromTheTranslationTable) {
    struct Case {
        const char* language;
        const char* downloadTitle;
        const char* free;
    };
    const Case cases[] = {
        {"English", "Download", "Free"}, {"Korean", "다운로드", "무료"}, {"Japanese", "ダウンロード", "無料"}};
    for (const Case& c : cases) {
        LocalAdsService::Translator() = ShippedTranslation(c.language);
        LocalAdsController* shown = BuildLocalAdsPopup(canvas);
        shown->Open(5, true);
        EXPECT_EQ(shown->downloadText->text, c.downloadTitle) << c.language;
        EXPECT_EQ(shown->appInfoPrice->text, c.free) << c.language;
        EXPECT_EQ(shown->noAdsMessage->text.find('\n') != std::string::npos, true) << "a \\n becomes a line break";
        shown->Close();
    }
    // This translator returns the id it is given, standing for a table without the key.
    LocalAdsService::Translator() = [](const std::string& id) { return id; };
    LocalAdsController* untranslated = BuildLocalAdsPopup(canvas);
    untranslated->Open(5, true);
    EXPECT_EQ(untranslated->kestorMessage->text, "kestor_message") << "a missing key shows the key";
}

// The framework's own lookup reads the shipped table in the device language once the data store
// has started; before that the popup still opens, with the ids and a logged error.
TEST_F(LocalAdsControllerTest, ByDefaultTheTextsComeFromTheShippedTableOnceTheStoreHasStarted) {
    engine::Application::SetSystemLanguage(engine::SystemLanguage::Japanese);
    // The fixture installed the English table, so the lookup saved by the base class is put back
    // to test the default. The reset then empties the store to imitate a popup opened too early.
    LocalAdsService::Translator() = original;
    KesDB::Core::TableService::Reset();
    {
        engine::LogCapture log;
        LocalAdsController* early = BuildLocalAdsPopup(canvas);
        early->Open(5, true);
        EXPECT_TRUE(early->gameObject()->activeSelf());
        EXPECT_EQ(early->downloadText->text, "download_title");
        EXPECT_TRUE(log.Contains("[LocalAds] LocalAdsTranslateText not loaded"));
        early->Close();
    }
    KesDB::Core::TableService::Load([](const KesDB::Result&) {});
    // A new popup is built after the load, and the same default lookup now finds the Japanese
    // texts.
    LocalAdsController* shown = BuildLocalAdsPopup(canvas);
    shown->Open(5, true);
    EXPECT_EQ(shown->downloadText->text, "ダウンロード");
    EXPECT_EQ(shown->appInfoPrice->text, "無料");
}

TEST_F(LocalAdsControllerTest, WhileOpenTheBackKeysDoNothingAndCloseRestoresThem) {
    engine::GameObject* holder = engine::GameObject::Create("Pages");
    auto* controller = holder->AddComponent<KesUtil::PageService::PageController>();
    // The popup acts on the page manager's current controller, so the new one must have become
    // current for the checks below to mean anything.
    ASSERT_EQ(KesUtil::PageService::PageManager::Instance()->CurrentController(), controller);

    popup->Open(5, false);
    EXPECT_FALSE(controller->activeBackKey);
    PressBack();
    EXPECT_TRUE(journal.empty()) << "the lobby's back key is held while the popup is open";
    EXPECT_TRUE(popup->gameObject()->activeSelf());

    // Closing gives back both kinds of back key: the page controller's flag and the lobby's own
    // action.
    popup->Close();
    EXPECT_TRUE(controller->activeBackKey);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    PressBack();
    EXPECT_EQ(journal, std::vector<std::string>{"lobby back"});
}

TEST_F(LocalAdsControllerTest, TheCloseButtonIsUsableOnlyAfterTheCountdown) {
    popup->Open(5, false);
    EXPECT_EQ(Text("CloseText"), "5");
    EXPECT_FALSE(CloseUsable());
    std::vector<std::string> readings;
    // Sixty frames make one second. Starting half a second in puts each reading mid-second, away
    // from the moment the text changes.
    world.Step(30);
    for (int second = 0; second < 6; ++second) {
        readings.push_back(Text("CloseText"));
        EXPECT_FALSE(CloseUsable()) << second << ".5 s";
        world.Step(60);
    }
    // Zero is shown for a full second too, so a delay of 5 unlocks the button after about six
    // seconds. The last reading is at 5.5 s, and the loop ends at 6.5 s with "X".
    EXPECT_EQ(readings, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(Text("CloseText"), "X");
    EXPECT_TRUE(CloseUsable());
    world.Click("CloseButton");
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    const auto events = recorded->events;
    // Stops the test if the count is wrong, since the next lines index the first event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "LocalAds_Open");
    EXPECT_EQ(events[0].data.Find("CloseDelay")->AsInteger(), 5);
    EXPECT_NE(events[0].data.Find("AppId")->AsText(), "com.kestor.this");
}

TEST_F(LocalAdsControllerTest, ForcedViewsShowTheListInOrderThenTheFilterHolds) {
    // Two forced views cover the first two openings, which take list entries 0 and 1 in order,
    // running app included.
    popup->SetForcedViewCount(2);
    EXPECT_TRUE(popup->IsReadyInterstitial("home")) << "a forced view is ready whatever the rate";
    std::vector<std::string> shown;
    for (int opening = 0; opening < 20; ++opening) {
        popup->Open(1, false);
        shown.push_back(ShownApp());
        popup->Close();
    }
    EXPECT_EQ(shown[0], "com.kestor.this") << "a forced view skips the filter";
    EXPECT_EQ(shown[1], "com.kestor.duo");
    EXPECT_EQ(popup->ForcedViewCount(), 0);
    // The other 18 openings are compared as a set, so their order is free, but both remaining apps
    // must turn up and the running one must not.
    EXPECT_EQ(std::set<std::string>(shown.begin() + 2, shown.end()),
              (std::set<std::string>{"com.kestor.duo", "com.kestor.all"}))
        << "later openings never show the running app";
}

TEST_F(LocalAdsControllerTest, AnAppOfferedInSomeLanguagesIsShownOnlyThere) {
    struct Case {
        engine::SystemLanguage language;
        std::set<std::string> candidates;
    };
    // Slime Duo lists English and Korean, so it drops out in Japanese. World Tour lists no
    // language and is offered everywhere, and the running app is filtered out in all three cases.
    const Case cases[] = {
        {engine::SystemLanguage::English, {"com.kestor.duo", "com.kestor.all"}},
        {engine::SystemLanguage::Korean, {"com.kestor.duo", "com.kestor.all"}},
        {engine::SystemLanguage::Japanese, {"com.kestor.all"}},
    };
    for (const Case& c : cases) {
        engine::Application::SetSystemLanguage(c.language);
        std::set<std::string> shown;
        for (int opening = 0; opening < 30; ++opening) {
            popup->Open(1, false);
            shown.insert(ShownApp());
            popup->Close();
        }
        EXPECT_EQ(shown, c.candidates) << engine::SystemLanguageName(c.language);
    }
}

TEST_F(LocalAdsControllerTest, ReadinessComparesTheDrawWithTheRateBothEndsIncluded) {
    struct Case {
        float rate;
        double draw;
        bool ready;
    };
    // Ready means the draw is not above the rate. A rate of 0 therefore still passes on a draw of
    // exactly 0.0 but fails on 0.0001, and 0.5 against 0.5 passes.
    const Case cases[] = {{1, 1.0, true}, {1, 0.5, true}, {0, 0.0, true}, {0, 0.0001, false}, {0.5f, 0.5, true}};
    for (const Case& c : cases) {
        popup->Setup(c.rate, 5, c.rate, 15, false);
        // Two equal draws are supplied because the interstitial and rewarded checks below each
        // need one.
        engine::Random::SetSource(
            std::make_unique<engine::ScriptedRandomSource>(std::initializer_list<double>{c.draw, c.draw}));
        EXPECT_EQ(popup->IsReadyInterstitial("home"), c.ready) << c.rate << " / " << c.draw;
        EXPECT_EQ(popup->IsReadyRewardBased("home"), c.ready) << c.rate << " / " << c.draw;
    }
}

TEST_F(LocalAdsControllerTest, TheArrowsWalkTheWholeListAndWrap) {
    // The popup is activated directly, since Open would choose an app itself and the test needs to
    // set the index.
    popup->gameObject()->SetActive(true);
    popup->SelectedIndex->SetAsInt(2);
    // From index 2, the last of three, Next wraps to 0; Prev from 0 then wraps back to 2.
    popup->Next();
    EXPECT_EQ(popup->SelectedIndex->AsInt(), 0);
    EXPECT_EQ(popup->title->text, "This Game") << "browsing shows the running app too";
    EXPECT_EQ(popup->screenshot->sprite, popup->AdsList[0]->Screenshot);
    popup->Prev();
    EXPECT_EQ(popup->SelectedIndex->AsInt(), 2);
    EXPECT_EQ(popup->title->text, "World Tour");
    EXPECT_EQ(popup->appInfoDownload->text, "1M+");
    EXPECT_EQ(popup->ButtonColorTargets[0]->color.r, popup->AdsList[2]->ButtonColor.r);
    EXPECT_EQ(popup->BackgroundColorTargets[0]->color.g, popup->AdsList[2]->BackgroundColor.g);
}

TEST_F(LocalAdsControllerTest, TheRemoveAdsOfferFollowsTheFlagReadOnceAndNeverShowsForARewardedAd) {
    auto removed = std::make_shared<KesDB::Variable::BoolVariable>(false);
    // A false flag leaves the offer on. Its value is taken during this call, so setting it to true
    // on the next line has no effect.
    popup->EnableNoAdsLayer(*removed);
    removed->SetAsBool(true);
    popup->Open(1, true);
    EXPECT_TRUE(popup->noAdsLayer->activeSelf()) << "the flag was read once, before it changed";
    popup->Close();

    // The offer is still enabled here and is hidden just for the rewarded ad: the interstitial
    // that follows shows it again.
    popup->ShowRewardBased("reward", [](KesUtil::Ads::AdsResult) {});
    EXPECT_FALSE(popup->noAdsLayer->activeSelf());
    popup->Close();
    popup->ShowInterstitial("home", [](KesUtil::Ads::AdsResult) {});
    EXPECT_TRUE(popup->noAdsLayer->activeSelf());
}

TEST_F(LocalAdsControllerTest, DownloadOpensTheStorePageAndPurchaseRunsTheAppsAction) {
    popup->Open(1, true);
    // The app is chosen at opening, so its id is read from the popup to build the expected
    // address.
    const std::string app = ShownApp();
    world.Click("DownloadButton");
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the popup stays open";
    // The referrer's own "=" and "&" are percent-encoded, which keeps them from being read as part
    // of the outer query.
    EXPECT_EQ(engine::Application::openedURLs(),
              std::vector<std::string>{"market://details?id=" + app +
                                       "&referrer=utm_source%3Dkestor%26utm_campaign%3DLocalAds"});
    int purchases = 0;
    popup->SetPurchaseAction([&purchases] { ++purchases; });
    popup->SetNoAdsPrice("$1.99");
    popup->EnableNoAdsLayer(true);
    popup->Close();
    popup->Open(1, true);
    world.Click("NoAdsButton");
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(Text("NoAdsPrice"), "$1.99");
    // Closing leaves no event: the two openings, the download and the purchase are the whole
    // record.
    EXPECT_EQ(recorded->Names(), (std::vector<std::string>{"LocalAds_Open", "LocalAds_Down", "LocalAds_Open",
                                                           "LocalAds_purchase_action"}));
}

TEST_F(LocalAdsControllerTest, AsAnAdPlatformItReportsFinishedWhenClosed) {
    auto& ads = *KesUtil::Ads::AdsManager::Instance();
    KesUtil::Ads::AdsManager::Reset();
    ads.AddAdsPlatform(popup);
    ads.SetAdsSetting("home", 0);
    ASSERT_TRUE(ads.IsReadyInterstitial("home"));
    std::optional<KesUtil::Ads::AdsResult> result;
    ads.ShowInterstitial("home", [&result](KesUtil::Ads::AdsResult r) { result = r; });
    EXPECT_TRUE(ads.IsShowingInterstital);
    EXPECT_EQ(Text("CloseText"), "5");
    // 370 frames is just over six seconds, enough for the countdown from 5 to pass zero and free
    // the close button.
    world.Step(6 * 60 + 10);
    world.Click("CloseButton");
    EXPECT_EQ(result, KesUtil::Ads::AdsResult::Finished);
    EXPECT_FALSE(ads.IsShowingAds());
    // The manager is shared between tests, so this popup must not stay registered in it.
    KesUtil::Ads::AdsManager::Reset();
}

TEST_F(LocalAdsControllerTest, WithoutAnyAppTheShowFails) {
    popup->AdsList.clear();
    std::optional<KesUtil::Ads::AdsResult> result;
    engine::LogCapture log;
    popup->ShowRewardBased("reward", [&result](KesUtil::Ads::AdsResult r) { result = r; });
    // The failure is reported before the show call returns, and the popup stays inactive.
    EXPECT_EQ(result, KesUtil::Ads::AdsResult::Failed);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(log.Count(engine::LogType::Error, "no promoted app"), 1);
}

} // namespace

} // namespace Runtime_LocalAds_LocalAdsControllerTest
