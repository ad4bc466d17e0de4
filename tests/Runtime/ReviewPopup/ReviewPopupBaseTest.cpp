/*
 * Plays the review popup through its whole life: whether it may ask, which prompt follows which
 * button, and what is left behind once it closes. A fixture builds the popup on a test canvas,
 * with a page controller and the UI flow both listening for the back key. Tests click by calling
 * the popup's button methods, then compare the system table, the opened URLs, the recorded
 * analytics events and the back key. The counter and the written flag in that table are shared by
 * all popups of a test, so one popup's outcome decides what a later one answers.
 */
#include "ReviewPopupScene.h"

#include "Runtime/Analytics/Analytics.h"
#include "Runtime/Analytics/RecordingAnalyticsLib.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/DB/IVariable.h"
#include "Runtime/Developer/DeveloperController.h"
#include "Runtime/Developer/MabbetController.h"
#include "Runtime/PageService/PageController.h"
#include "Runtime/PageService/PageManager.h"
#include "Runtime/PublishingUtil/PublishingSettings.h"
#include "Runtime/PublishingUtil/PublishingUtil.h"
#include "Runtime/ReviewPopup/ReviewPopupBase.h"
#include "Runtime/ServiceSdk/ServiceTestScope.h"
#include "Runtime/Tween/Tween.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "Runtime/UIFlow/UIFlow.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Runtime_ReviewPopup_ReviewPopupBaseTest {

using KesDB::Core::TableService;
using KesUtil::Analytics::test::RecordingAnalyticsLib;
using KesUtil::UI::ReviewPopupBase;
using Mode = ReviewPopupBase::Mode;

namespace {

constexpr const char* SocialPage = "https://social.example/kestor";
// Built with the same StoreLink helper that makes store links, so the tests check which link is
// opened and not how it is spelled.
const std::string StorePage = KesUtil::PublishingUtil::PublishingUtil::StoreLink("com.kestor.squad", "review");

// The table is loaded and the page controller exists before the popup is built, so Setup finds its
// properties and the back key has both of its owners.
class ReviewPopupBaseTest : public testing::Test {
protected:
    ReviewPopupBaseTest() {
        engine::Debug::SetEcho(false);
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
        TableService::Reset();
        TableService::Load([](const KesDB::Result&) {});
        KesUtil::Analytics::Analytics::Instance()->addService(std::make_unique<RecordingAnalyticsLib>(events));
        engine::GameObject* scene = engine::GameObject::Create("SceneController");
        scene->AddComponent<KesUtil::PageService::PageController>();
        // Counts the presses that reach the UI flow; BackKeyFree compares this number with the
        // page controller's switch.
        flow->SetBackKeyAction([this] { ++backs; });
        KesUtil::PublishingUtil::PublishingSettings::Current().facebookPageUrl = SocialPage;
        popup = BuildReviewPopup(canvas);
    }
    // These settings, the table and the application state outlive the fixture, so they are cleared
    // for the next test.
    ~ReviewPopupBaseTest() override {
        engine::Debug::SetEcho(true);
        KesUtil::PublishingUtil::PublishingSettings::Current().facebookPageUrl.clear();
        TableService::Reset();
        engine::Application::Reset();
    }

    // The defaults ask at once: the first launch is enough and a term of 1 fits every count. The
    // one id is passed for both id parameters.
    void Setup(int first = 1, int term = 1, bool fast = false, const char* appId = "com.kestor.squad") {
        popup->Setup(first, term, appId, appId, fast);
    }
    // The fallback of -99 is a value the tests never expect, so a missing counter cannot pass for
    // a real one.
    static int Count() { return TableService::GetIntProperty(ReviewPopupBase::ReviewCountProperty, -99); }
    static bool Wrote() { return TableService::GetProperty(ReviewPopupBase::WriteReviewProperty, nullptr)->AsBool(); }
    // Whether the back key reaches the UI flow's action and the page controller's key is on.
    bool BackKeyFree() {
        // Starts from zero so that exactly one press is measured, however often a test asks.
        backs = 0;
        engine::Input::script()->KeyDown(engine::KeyCode::Escape);
        world.Step();
        // The key is released and another frame runs, so the next call produces a new press and
        // not a key that is still held.
        engine::Input::script()->KeyUp(engine::KeyCode::Escape);
        world.Step();
        const bool pageKey = KesUtil::PageService::PageManager::Instance()->CurrentController()->activeBackKey;
        // The popup has to take and return the key for both owners together. If only one of them
        // has it, this check fails and the key also counts as taken.
        EXPECT_EQ(backs == 1, pageKey) << "both owners of the back key agree";
        return backs == 1 && pageKey;
    }
    // Sends a real key press too, so it must not be called where an extra Escape would disturb the
    // test.
    bool BackKeyTaken() { return !BackKeyFree(); }
    std::vector<std::string> Results() {
        std::vector<std::string> results;
        // Other events may be in the same log, so only those with the popup's event name give a
        // result.
        for (const auto& event : events->events)
            if (event.name == ReviewPopupBase::AnalyticsEvent) results.push_back(event.data.Find("Result")->AsText());
        return results;
    }
    std::string Message() const { return popup->messageText->text; }

    engine::test::TestWorld world;
    KesUtil::ServiceSdk::test::ServiceTestScope services;
    // Shared with the recording service that the constructor adds, so the tests read the events
    // the service writes.
    std::shared_ptr<RecordingAnalyticsLib::Log> events = std::make_shared<RecordingAnalyticsLib::Log>();
    engine::Transform* canvas = test_canvas::MakeCanvas();
    KesUtil::UIFlow::UIFlow* flow = KesUtil::UIFlow::UIFlow::Instance();
    int backs = 0;
    ReviewPopupBase* popup = nullptr;
};

} // namespace

TEST_F(ReviewPopupBaseTest, TheThresholdCounterAndTermDecideWhenItAsks) {
    Setup();
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "set-up hides it";
    EXPECT_EQ(Count(), 1) << "the counter starts at 1";
    EXPECT_TRUE(popup->ShouldOpen(true)) << "the defaults ask on the first launch";
    EXPECT_EQ(Count(), 2);

    struct Case {
        int term;
        int start;
        std::vector<bool> answers;
    };
    // Each row tests its start value first and adds 1 per question. Term 3 from 1 tests 1, 2, 3, 4
    // and asks at 3; term -2 asks at 2 and 4, as 2 would. Term 0 never divides: it asks at -1 and
    // 0 and stops at 1.
    const Case cases[] = {
        {3, 1, {false, false, true, false}},
        {-2, 1, {false, true, false, true}},
        {0, 1, {false, false}},
        {0, -1, {true, true, false}},
    };
    for (const Case& c : cases) {
        Setup(1, c.term);
        // Written after Setup and before the first question, so a row does not go on from the
        // count the row before it left.
        TableService::GetProperty(ReviewPopupBase::ReviewCountProperty, nullptr)->SetAsInt(c.start);
        for (std::size_t i = 0; i < c.answers.size(); ++i)
            EXPECT_EQ(popup->ShouldOpen(true), c.answers[i]) << "term " << c.term << " ask " << i;
        // A refusal counts as much as a yes: term 3 from 1 ends at 1 + 4 = 5.
        EXPECT_EQ(Count(), c.start + static_cast<int>(c.answers.size())) << "each question counts";
    }
}

// This is session 1 and the threshold is 2. The launch check comes before the counter, so early
// launches do not use up any of the term.
TEST_F(ReviewPopupBaseTest, BeforeTheLaunchThresholdItNeitherAsksNorCounts) {
    Setup(2);
    EXPECT_EQ(TableService::SessionCount(), 1);
    EXPECT_FALSE(popup->ShouldOpen(true));
    EXPECT_EQ(Count(), 1);
}

// Left on the first question switches to the feedback prompt and right then opens the social page
// and closes.
TEST_F(ReviewPopupBaseTest, APlayerWhoDoesNotEnjoyItIsOfferedFeedbackAndNeverAskedAgain) {
    Setup();
    popup->Open();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(Message(), "Are you enjoying the game?");
    EXPECT_EQ(popup->leftButtonText->text, "Not really");
    EXPECT_EQ(popup->rightButtonText->text, "Yes!");
    EXPECT_TRUE(BackKeyTaken());
    EXPECT_FALSE(popup->ShouldOpen(false)) << "never twice from one prompt";

    popup->OnClickedLeftButton();
    EXPECT_EQ(popup->mode.AsEnum(), Mode::Feedback);
    EXPECT_EQ(Message(), "Would you tell us what\nwe could do better?");
    EXPECT_EQ(popup->leftButtonText->text, "No, thanks");
    // The flag and the counter are already written on the switch to feedback, before the second
    // answer, so the refusal holds whatever the player clicks next.
    EXPECT_TRUE(Wrote());
    EXPECT_EQ(Count(), -20);
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "it stays open";

    popup->OnclickedRightButton();
    EXPECT_EQ(engine::Application::openedURLs(), std::vector<std::string>{SocialPage});
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(Results(), std::vector<std::string>{"Feedback"});
    EXPECT_TRUE(BackKeyFree()) << "closing gives the back key back";

    // A second popup reads the same table. Its threshold and term of 1 would ask at once on a
    // fresh table, so the no comes from what the first popup stored.
    ReviewPopupBase* next = BuildReviewPopup(canvas);
    next->Setup(1, 1, "a", "a", false);
    EXPECT_FALSE(next->ShouldOpen(true)) << "the player declined: no prompt asks again";
}

TEST_F(ReviewPopupBaseTest, EveryCloseGivesTheBackKeyBackAndReports) {
    using Click = std::function<void(ReviewPopupBase&)>;
    const Click left = [](ReviewPopupBase& p) { p.OnClickedLeftButton(); };
    const Click right = [](ReviewPopupBase& p) { p.OnclickedRightButton(); };
    struct Case {
        const char* path;
        std::vector<Click> clicks;
        bool fast;
        std::string result;
        std::vector<std::string> opened;
        bool wrote;
    };
    // The first click picks the branch, left for feedback and right for the rating, and the second
    // answers it; a fast popup goes to the store on the first right click. Only putting the rating
    // off leaves the flag unwritten, so that player can be asked again.
    const Case cases[] = {
        {"feedback, no", {left, left}, false, "Feedback_close", {}, true},
        {"feedback, yes", {left, right}, false, "Feedback", {SocialPage}, true},
        {"review, later", {right, left}, false, "Review_close", {}, false},
        {"review, rate", {right, right}, false, "Yes", {StorePage}, true},
        {"fast review", {right}, true, "Yes", {StorePage}, true},
    };
    for (const Case& c : cases) {
        // Clears the URLs opened by the row before. The language is set again before the new popup
        // is built, because the texts are compared in English.
        engine::Application::Reset();
        engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
        events->events.clear();
        ReviewPopupBase* shown = BuildReviewPopup(canvas);
        shown->Setup(1, 1, "com.kestor.squad", "com.kestor.squad", c.fast);
        // Earlier rows leave the flag true; without this the "review, later" row would find it set
        // by the feedback row before it and fail.
        TableService::GetProperty(ReviewPopupBase::WriteReviewProperty, nullptr)->SetAsBool(false);
        int closed = 0;
        shown->OnClose = [&] { ++closed; };
        shown->Open();
        EXPECT_TRUE(BackKeyTaken()) << c.path;
        for (const Click& click : c.clicks)
            click(*shown);
        EXPECT_FALSE(shown->gameObject()->activeSelf()) << c.path;
        // The close callback runs exactly once on each path, whichever button ended it.
        EXPECT_EQ(closed, 1) << c.path;
        EXPECT_EQ(Results(), std::vector<std::string>{c.result}) << c.path;
        EXPECT_EQ(engine::Application::openedURLs(), c.opened) << c.path;
        EXPECT_EQ(Wrote(), c.wrote) << c.path;
        EXPECT_TRUE(BackKeyFree()) << c.path << ": the UI flow's key and the page controller's are back";
        if (c.fast) {
            EXPECT_EQ(shown->messageText->text, "Are you enjoying the game?") << "no request shown";
        }
    }
}

TEST_F(ReviewPopupBaseTest, AsAnInterstitialItIsReadyByItsRulesAndFinishesWhenItCloses) {
    // With a term of 2 the counter at 1 is not ready and at 2 it is. The call for "lobby" must
    // leave the counter alone, or the two answers that follow would swap.
    Setup(1, 2);
    popup->SetAdsPlacementForShow({"stage_clear"});
    EXPECT_FALSE(popup->IsReadyInterstitial("lobby")) << "a placement outside the list";
    EXPECT_EQ(Count(), 1) << "and no count for it";
    EXPECT_FALSE(popup->IsReadyInterstitial("stage_clear"));
    EXPECT_TRUE(popup->IsReadyInterstitial("stage_clear"));
    std::vector<KesUtil::Ads::AdsResult> results;
    popup->ShowInterstitial("stage_clear", [&](KesUtil::Ads::AdsResult result) { results.push_back(result); });
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    // Right only moves on to the rating prompt, so the interstitial has no result yet; the left
    // click closes it. Putting the rating off still reports Finished.
    popup->OnclickedRightButton();
    EXPECT_TRUE(results.empty()) << "still open, asking for the rating";
    popup->OnClickedLeftButton();
    EXPECT_EQ(results, std::vector<KesUtil::Ads::AdsResult>{KesUtil::Ads::AdsResult::Finished});
    // Closing a popup that is already closed must not call the result callback a second time.
    popup->Close();
    EXPECT_EQ(results.size(), 1u) << "reported once";

    bool initialised = false;
    // The callback has run by the time Initialize returns; nothing has to be stepped for it.
    popup->Initialize([&] { initialised = true; });
    EXPECT_TRUE(initialised);
    EXPECT_FALSE(popup->IsReadyRewardBased("stage_clear"));
    EXPECT_FALSE(popup->IsReadyBanner("stage_clear"));
    EXPECT_EQ(popup->TermsURL(), "");
    // The popup serves interstitials only: the ready questions for other kinds answer false, and
    // showing them anyway throws.
    EXPECT_THROW(popup->ShowRewardBased("stage_clear", nullptr), std::logic_error);
    EXPECT_THROW(popup->CreateBanner("stage_clear", engine::Color::black, nullptr), std::logic_error);
}

TEST_F(ReviewPopupBaseTest, WithoutAnAppIdSetUpLogsAndOpenRefusesLeavingTheBackKey) {
    engine::LogCapture log;
    Setup(1, 1, false, "");
    EXPECT_TRUE(log.Contains("[ReviewPopup] Not Setup appid"));
    // Open throws before it changes anything: the popup stays hidden and the back key stays with
    // its owners, so a failed Open needs no Close.
    EXPECT_THROW(popup->Open(), std::logic_error);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(BackKeyFree());
}

TEST_F(ReviewPopupBaseTest, TheMascotsDanceWhileItAsks) {
    Setup();
    popup->Open();
    auto* developer = popup->developer.get();
    ASSERT_NE(developer->mabbetDance.GetTween(), nullptr);
    EXPECT_FALSE(developer->mabbetDance.IsComplete());
    EXPECT_FALSE(developer->tavikDance.IsComplete());
    engine::Transform* hand = developer->mabbet->leftHand->transform();
    engine::Transform* figure = developer->mabbet->transform();
    // The start values lie outside the expected swing, so the first sampled frame replaces both;
    // 150 frames then give the extremes that are checked.
    float highest = 0, lowest = 360, jump = 0;
    world.Step(5);
    for (int frame = 0; frame < 150; ++frame) {
        world.Step();
        highest = std::max(highest, hand->eulerAngles().z);
        lowest = std::min(lowest, hand->eulerAngles().z);
        jump = std::max(jump, figure->localPosition().y);
    }
    // The hand swings between 160 and 220 degrees. Sampling once per frame can miss the exact
    // turning point, hence the tolerance.
    EXPECT_NEAR(highest, 220, 2);
    EXPECT_NEAR(lowest, 160, 2);
    EXPECT_NEAR(jump, 50, 3) << "the figure jumps 50 units within each cycle";
    EXPECT_FALSE(developer->mabbetDance.IsComplete()) << "without end";

    // Fetched before the popup closes, so the last check looks at the very tween that was dancing.
    KesUtil::Tween::Tween* dance = developer->mabbetDance.GetTween();
    popup->OnclickedRightButton();
    popup->OnClickedLeftButton();
    EXPECT_FALSE(dance->IsPlaying()) << "closing stops the dance";
}

} // namespace Runtime_ReviewPopup_ReviewPopupBaseTest
