/*
 * Drives the consent popup by clicks and direct calls and checks what it stores, which layer it
 * shows and what it tells the analytics and ads services. The answers sit in the system table
 * under "iaan" for analytics and "iaad" for ads, where 0 is unanswered, 1 yes and 2 no.
 * GdprPopupTest provides launch and restart with recording services; one derived fixture puts the
 * framework's own services behind the popup, another points the area lookup at a loopback server.
 * Table and area result are static, so the base fixture resets both before and after each test.
 */
#include "GdprPopupScene.h"

#include "Runtime/Ads/AdsManager.h"
#include "Runtime/Ads/ScriptedAdsPlatform.h"
#include "Runtime/Analytics/Analytics.h"
#include "Runtime/Analytics/RecordingAnalyticsLib.h"
#include "Runtime/ClassInitializer/ClassInitializer.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/DB/IRecordContainer.h"
#include "Runtime/DB/IVariable.h"
#include "Runtime/GdprPopup/GdprPopup.h"
#include "Runtime/ServiceSdk/ServiceTestScope.h"
#include "Runtime/UI/CheckButtonWithChangeActive.h"
#include "Runtime/UI/WidgetTest.h"
#include "Runtime/UIFlow/UIFlow.h"
#include "engine/core/Object.h"
#include "engine/io/Application.h"
#include "engine/net/HttpClient.h"
#include "engine/tasks/ThreadPool.h"
#include "support/LoopbackHttpServer.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <memory>
#include <string>
#include <vector>

namespace Runtime_GdprPopup_GdprPopupTest {

using KesDB::Core::TableService;
using KesUtil::Disabled::GdprPopup;
using Mode = GdprPopup::Mode;
using EventData = KesUtil::Disabled::IGdprServices::EventData;
using KesUtil::Ads::test::ScriptedAdsPlatform;
using KesUtil::Analytics::test::RecordingAnalyticsLib;

namespace {

class GdprPopupTest : public WidgetTest {
protected:
    GdprPopupTest() {
        TableService::Reset();
        GdprPopup::ResetArea();
        Launch();
    }
    ~GdprPopupTest() override {
        GdprPopup::ResetArea();
        TableService::Reset();
    }

    // Starts the system table and the popup's scene, as a launch of the app does. Without recording
    // services the popup talks to the framework's own.
    void Launch(std::shared_ptr<RecordingServices> given = std::make_shared<RecordingServices>()) {
        TableService::Load([](const KesDB::Result&) {});
        // ASSERT_TRUE returns from the function it stands in, which a constructor does not permit,
        // so loading is done in this void method. The table has to be loaded before the popup is
        // built, since the popup's start already works with the stored answers.
        ASSERT_TRUE(TableService::IsLoaded());
        // Each launch normally gets a fresh recorder, so after a Restart the consent lists hold
        // only what the new run passed on.
        services = std::move(given);
        popup = BuildGdprPopup(canvas, services, GdprEnglishTexts());
    }

    // The process ends and starts again over the same files and preferences.
    void Restart(std::shared_ptr<RecordingServices> given = std::make_shared<RecordingServices>()) {
        KesUtil::ClassInitializer::ClassInitializer::Instance()->Deinitialize();
        engine::Destroy(popup->gameObject());
        engine::Destroy(engine::GameObject::Find("ClassInitializer"));
        world.Step();
        // Drops the loaded table but not the saved answers, which Launch then loads again.
        // Together with ResetArea it clears the static state that a real process end would lose.
        TableService::Reset();
        GdprPopup::ResetArea();
        Launch(std::move(given));
    }

    // The default of -1 keeps a missing property apart from 0, which is a stored but unanswered
    // choice.
    static int Stored(const std::string& key) { return TableService::GetIntProperty(key, -1); }

    TermsListStandIn* TermsList() const { return dynamic_cast<TermsListStandIn*>(popup->tableView.get()); }
    // The addresses of the terms list's rows, in order.
    std::vector<std::string> TermsUrls() const {
        std::vector<std::string> urls;
        if (TermsListStandIn* list = TermsList())
            for (const auto& row : list->source)
                urls.push_back(row->Get("url")->AsVariable()->AsString());
        return urls;
    }

    // Relies on Find passing over inactive objects. The first match in this order wins, so if two
    // layers were active at once, only the earlier name would be reported.
    std::string Layer() const {
        for (const char* layer : {"StartLayer", "HowLayer", "OptionLayer", "WarningLayer"})
            if (engine::GameObject::Find(layer)) return layer;
        return "none";
    }

    GdprPopup* popup = nullptr;
    std::shared_ptr<RecordingServices> services;
};

// An unanswered choice is 0 in the table, yet the services hear consent and the switches show on.
// Only the stored value tells it from a real yes. This happens at start, before the popup is
// opened.
TEST_F(GdprPopupTest, AFirstRunAsksAndPassesTheUnansweredChoiceOnAsConsent) {
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "the class initializer starts it hidden";
    EXPECT_EQ(KesUtil::UIFlow::UIFlow::Instance()->GetUI<GdprPopup>(), popup);
    EXPECT_TRUE(popup->ShouldOpen(false));
    EXPECT_FALSE(popup->ShouldOpen(true)) << "no area answer counts as outside the area";
    EXPECT_EQ(Stored("iaan"), 0);
    EXPECT_EQ(Stored("iaad"), 0);
    EXPECT_EQ(services->analyticsConsents, std::vector<bool>{true});
    EXPECT_EQ(services->adsConsents, std::vector<bool>{true});
    EXPECT_TRUE(popup->analyticsSettingButton->IsSelect()->AsBool());
    EXPECT_TRUE(popup->adsSettingButton->IsSelect()->AsBool());
}

TEST_F(GdprPopupTest, OpeningShowsTheStartLayerAndReportsTheSession) {
    KesUtil::UIFlow::UIFlow::Instance()->Enter(popup, KesUtil::UIFlow::OpenMode::Overlap);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(Layer(), "StartLayer");
    ASSERT_EQ(services->events.size(), 1u);
    EXPECT_EQ(services->events[0].first, "GdprPopupOpen");
    EXPECT_EQ(services->events[0].second, (EventData{{"sessionCount", 1}}));
    EXPECT_FALSE(popup->ShouldOpen(false)) << "once opened in a run, never again in it";

    struct Case {
        const char* button;
        const char* layer;
    };
    // The steps depend on each other: each back button returns to the start layer, where the next
    // step's button can be clicked.
    const Case steps[] = {{"HowButton", "HowLayer"},
                          {"HowBackButton", "StartLayer"},
                          {"OptionButton", "OptionLayer"},
                          {"OptionBackButton", "StartLayer"}};
    for (const Case& step : steps) {
        world.Click(step.button);
        EXPECT_EQ(Layer(), step.layer) << step.button;
    }
    popup->OpenWarning();
    EXPECT_EQ(Layer(), "WarningLayer");
}

TEST_F(GdprPopupTest, AgreeingToAllIsStoredAndSurvivesARestart) {
    int closed = 0;
    popup->SubscribeOnClose([&] { ++closed; });
    popup->SubscribeOnClose([&] { ++closed; });
    popup->Open();
    world.Click("AgreeButton");
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(closed, 2) << "every close callback runs";
    EXPECT_EQ(Stored("iaan"), 1);
    EXPECT_EQ(Stored("iaad"), 1);
    ASSERT_EQ(services->events.size(), 2u);
    EXPECT_EQ(services->events[1].first, "GdprPopupClose");
    // Entry 0 is the open event, so the close event is entry 1. It carries the answers as they are
    // stored, 1 for yes.
    EXPECT_EQ(services->events[1].second, (EventData{{"analytics", 1}, {"ads", 1}, {"session", 1}}));

    // A new run is needed to prove the point: in the old one ShouldOpen is already false because
    // the popup has been opened, whatever the answers are.
    Restart();
    EXPECT_FALSE(popup->ShouldOpen(false)) << "both answers were kept";
    EXPECT_EQ(Stored("iaan"), 1);
    EXPECT_EQ(services->adsConsents, std::vector<bool>{true});
}

// The refusal path: the click on the ads switch tells the service at once, but the answer is
// stored only after the warning is applied. By then ads goes from 0 to 2, and the untouched
// analytics from 0 to 1.
TEST_F(GdprPopupTest, ASwitchedOffUseWarnsThenIsStoredAsNo) {
    popup->Open();
    world.Click("OptionButton");
    world.Click("AdsSwitch");
    EXPECT_FALSE(popup->adsSettingButton->IsSelect()->AsBool());
    EXPECT_EQ(services->adsConsents, (std::vector<bool>{true, false})) << "the service follows the switch at once";
    world.Click("SaveButton");
    EXPECT_EQ(Layer(), "WarningLayer");
    world.Click("ApplyButton");
    EXPECT_EQ(Stored("iaad"), 2);
    EXPECT_EQ(Stored("iaan"), 1) << "the unanswered one becomes yes";
    EXPECT_EQ(services->events.back().second, (EventData{{"analytics", 1}, {"ads", 2}, {"session", 1}}));

    Restart();
    EXPECT_FALSE(popup->ShouldOpen(false));
    // The new recorder holds a single entry, the stored 2 passed on as a refusal when the popup
    // started.
    EXPECT_EQ(services->adsConsents, std::vector<bool>{false});
    EXPECT_EQ(services->analyticsConsents, std::vector<bool>{true});
    EXPECT_FALSE(popup->adsSettingButton->IsSelect()->AsBool()) << "the switch shows the stored answer";
    EXPECT_TRUE(popup->analyticsSettingButton->IsSelect()->AsBool());
}

// Leaving the switches alone counts as agreeing: CheckSetting finds both on, skips the warning,
// closes the popup and turns both stored values from 0 to 1.
TEST_F(GdprPopupTest, UntouchedSwitchesSaveYesForBoth) {
    popup->Open();
    popup->OpenOption();
    popup->CheckSetting();
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "both on: no warning";
    EXPECT_EQ(Stored("iaan"), 1);
    EXPECT_EQ(Stored("iaad"), 1);
}

TEST_F(GdprPopupTest, OnlyOneAnswerStillAsks) {
    // Writes a refusal for analytics past the popup and leaves ads at 0. It is saved before
    // Restart, which resets and reloads the table. One open answer is enough for ShouldOpen to
    // stay true, while the given one is already respected.
    TableService::GetProperty("iaan", nullptr)->SetAsInt(2);
    TableService::Save();
    Restart();
    EXPECT_TRUE(popup->ShouldOpen(false));
    EXPECT_FALSE(popup->analyticsSettingButton->IsSelect()->AsBool());
    EXPECT_EQ(services->analyticsConsents, std::vector<bool>{false});
}

TEST_F(GdprPopupTest, TheTermsListTheMakersPageFirstAndOpensARow) {
    auto* list = TermsList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(TermsUrls(),
              (std::vector<std::string>{GdprPopup::PrivacyPolicyUrlSetting, "https://analytics.example/privacy",
                                        "https://ads-one.example/terms", "https://ads-two.example/terms"}));
    popup->Open();
    // Counted after Open, so that only the reload caused by entering the option layer is measured.
    const int reloads = list->reloads;
    world.Click("OptionButton");
    EXPECT_EQ(list->reloads, reloads + 1) << "the option layer reloads the list";
    world.Step();
    // Replaces the real opener with one that does nothing, so the click starts no browser; the
    // address is still recorded in openedURLs.
    engine::Application::SetUrlOpener([](const std::string&) {});
    // Rows count from 0: the privacy page is row 0, the analytics terms row 1 and the first ads
    // terms row 2.
    world.Click("TermsRow2/OpenTerms");
    const std::vector<std::string> opened = engine::Application::openedURLs();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), "https://ads-one.example/terms");
}

TEST_F(GdprPopupTest, TheAreaIsReadFromTheConfigurationPage) {
    struct Case {
        const char* response;
        bool isArea;
    };
    // Only a readable false means outside the area. A cut-off value, a missing key and an empty
    // body count as inside, so an unclear answer leads to asking. Spaces after the colon make no
    // difference.
    const Case cases[] = {
        {R"({"is_request_in_eea_or_unknown": false, "other": 1})", false},
        {R"({"is_request_in_eea_or_unknown":false})", false},
        {R"({"is_request_in_eea_or_unknown":   true})", true},
        {R"({"is_request_in_eea_or_unknown":)", true},
        {R"({"something_else": false})", true},
        {"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GdprPopup::ParseIsGDPRArea(c.response), c.isArea) << c.response;
}

// The popup with no services of its own, over the analytics front with one service and the ads
// manager with two platforms.
class GdprFrameworkServicesTest : public GdprPopupTest {
protected:
    // The base constructor has already launched the popup with a recorder. The analytics service
    // and the ads platforms are registered first and the popup then restarted, because it collects
    // terms and passes consents on while starting. With nullptr given, services is null in this
    // fixture, so its tests read analytics and adsJournal instead.
    GdprFrameworkServicesTest() {
        KesUtil::Ads::AdsManager::Reset();
        KesUtil::Analytics::Analytics::Instance()->addService(
            std::make_unique<RecordingAnalyticsLib>(analytics, "https://analytics.example/privacy"));
        for (ScriptedAdsPlatform* platform : {&adsOne, &adsTwo})
            KesUtil::Ads::AdsManager::Instance()->AddAdsPlatform(platform);
        Restart(nullptr);
    }
    // This body runs before the members are destroyed, so the manager is reset while the platforms
    // it was given by pointer still exist.
    ~GdprFrameworkServicesTest() override { KesUtil::Ads::AdsManager::Reset(); }

    KesUtil::ServiceSdk::test::ServiceTestScope serviceScope;
    std::shared_ptr<RecordingAnalyticsLib::Log> analytics = std::make_shared<RecordingAnalyticsLib::Log>();
    // Both platforms write to this one journal, which therefore also shows the order in which they
    // were told. It is declared before them, so it outlives them.
    std::vector<std::string> adsJournal;
    ScriptedAdsPlatform adsOne{"one", &adsJournal};
    ScriptedAdsPlatform adsTwo{"two", &adsJournal};
};

TEST_F(GdprFrameworkServicesTest, TheTermsAndConsentsReachTheAnalyticsFrontAndTheAdsManager) {
    const std::vector<std::string> urls = TermsUrls();
    std::vector<std::string> expected{GdprPopup::PrivacyPolicyUrlSetting};
    // The analytics terms come from the front itself instead of a fixed list, in the order it
    // gives them. The search further down makes sure the page of the service added here is among
    // them.
    for (const std::string& terms : KesUtil::Analytics::Analytics::Instance()->GetTerms())
        expected.push_back(terms);
    expected.insert(expected.end(), {"https://one.example/terms", "https://two.example/terms"});
    EXPECT_EQ(urls, expected);
    EXPECT_NE(std::find(urls.begin(), urls.end(), "https://analytics.example/privacy"), urls.end());
    EXPECT_EQ(adsJournal, (std::vector<std::string>{"one consent yes", "two consent yes"}))
        << "the unanswered choice is passed on as consent";
    EXPECT_EQ(analytics->consents, std::vector<bool>{true});

    popup->Open();
    world.Click("OptionButton");
    world.Click("AdsSwitch");
    // The journal is never cleared, so the two entries from the start stay in front; one click
    // adds one entry per platform.
    EXPECT_EQ(adsJournal,
              (std::vector<std::string>{"one consent yes", "two consent yes", "one consent no", "two consent no"}));
    world.Click("AnalyticsSwitch");
    EXPECT_EQ(analytics->consents, (std::vector<bool>{true, false}));
    // Flipping the switches passes consent on but sends no event of its own.
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"GdprPopupOpen"});
}

class GdprAreaLookupTest : public GdprPopupTest {
protected:
    GdprAreaLookupTest() { GdprPopup::QueryHostSetting = server.Url(""); }
    ~GdprAreaLookupTest() override { GdprPopup::QueryHostSetting = DefaultHost; }

    // Scripts the reply for the path that the lookup appends to the host setting.
    void Answer(int status, const std::string& body) { server.Script("/getconfig/pubvendors", {status, {}, body}); }
    // Counts requests since the fixture began, so tests that loop compare against a number taken
    // beforehand.
    int Asked() const { return static_cast<int>(server.Requests().size()); }
    // Steps frames until the lookup has ended: its worker is idle and no request of the engine's is
    // in flight (at most 5 s).
    void WaitForLookup() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Steps at least once, so a lookup that was just started can get going before idleness is
        // tested. Running into the deadline is no failure here; the caller's expectations have to
        // notice it.
        do {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while ((engine::ThreadPool::Busy() > 0 || engine::HttpClient::Main().ActiveCount() > 0) &&
                 std::chrono::steady_clock::now() < until);
        // One more frame after the wait, for a result handed back just as the worker went idle.
        world.Step();
    }

    // Member initializers run before the constructor body, so this still holds the original host,
    // which the destructor puts back.
    const std::string DefaultHost = GdprPopup::QueryHostSetting;
    engine::test::LoopbackHttpServer server;
};

TEST_F(GdprAreaLookupTest, InsideTheAreaTheFirstRunAsksOnceAndSoDoesAnyLaterLookup) {
    // The two lookups differ only in the case of their names but are separate methods, and each
    // gets its own round.
    for (const auto lookup : {&GdprPopup::LoadGdprArea, &GdprPopup::LoadGDPRArea}) {
        // Forgets the answer of the previous round; without this the second lookup would send no
        // request.
        GdprPopup::ResetArea();
        Answer(200, R"({"is_request_in_eea_or_unknown":true})");
        const int before = Asked();
        lookup();
        WaitForLookup();
        EXPECT_TRUE(GdprPopup::IsGDPRArea());
        EXPECT_TRUE(popup->ShouldOpen(true));
        // Both forms share one result: once either has been answered, neither asks again until
        // ResetArea.
        GdprPopup::LoadGdprArea();
        GdprPopup::LoadGDPRArea();
        WaitForLookup();
        EXPECT_EQ(Asked(), before + 1) << "once per run";
        EXPECT_EQ(server.Requests().back().path, "/getconfig/pubvendors");
    }
}

TEST_F(GdprAreaLookupTest, AFailedLookupCountsAsOutsideTheArea) {
    for (const auto lookup : {&GdprPopup::LoadGdprArea, &GdprPopup::LoadGDPRArea}) {
        GdprPopup::ResetArea();
        // The body says inside the area, so the expected false shows that the status decides. This
        // differs from a page that arrives but cannot be read, which ParseIsGDPRArea counts as
        // inside.
        Answer(500, R"({"is_request_in_eea_or_unknown":true})");
        const int before = Asked();
        lookup();
        WaitForLookup();
        EXPECT_EQ(Asked(), before + 1);
        EXPECT_FALSE(GdprPopup::IsGDPRArea());
        EXPECT_FALSE(popup->ShouldOpen(true));
    }
}

TEST_F(GdprAreaLookupTest, AnAnsweredAnalyticsChoiceAsksNothing) {
    // Only analytics is answered and ads stays at 0, which is already enough to stop the lookup.
    // Nothing is saved because the table is not reloaded here.
    TableService::GetProperty("iaan", nullptr)->SetAsInt(1);
    Answer(200, R"({"is_request_in_eea_or_unknown":true})");
    GdprPopup::LoadGdprArea();
    // Clears the area state between the calls, so the second form stays silent because of the
    // stored answer and not because the first had run.
    GdprPopup::ResetArea();
    GdprPopup::LoadGDPRArea();
    WaitForLookup();
    EXPECT_EQ(Asked(), 0);
}

TEST_F(GdprAreaLookupTest, WithoutTheSystemTableOnlyTheCallbackFormAsks) {
    // With the table gone no stored answer can be consulted. LoadGDPRArea then logs and stops,
    // while LoadGdprArea still sends its request.
    TableService::Reset();
    Answer(200, R"({"is_request_in_eea_or_unknown":true})");
    engine::LogCapture log;
    GdprPopup::LoadGDPRArea();
    WaitForLookup();
    EXPECT_TRUE(log.Contains("Not load tableservice"));
    EXPECT_EQ(Asked(), 0);
    GdprPopup::ResetArea();
    GdprPopup::LoadGdprArea();
    WaitForLookup();
    EXPECT_EQ(Asked(), 1);
    EXPECT_TRUE(GdprPopup::IsGDPRArea());
}

} // namespace

} // namespace Runtime_GdprPopup_GdprPopupTest
