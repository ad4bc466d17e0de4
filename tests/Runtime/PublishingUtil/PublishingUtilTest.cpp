/*
 * Exercises the links, the review counter and the consent area check of the publishing helper
 * against a test store and a local HTTP server. Review and consent answers live in the system
 * table and survive a relaunch, while the area lookup is remembered only for the current run.
 * PublishingUtil::Reset() ends that run's state, so a test that plays a second launch relaunches
 * the store, starts it again and then resets. Links are not followed; they are read back from the
 * application's list of opened URLs.
 */
#include "Runtime/PublishingUtil/PublishingUtil.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/PublishingUtil/PublishingSettings.h"
#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KesUtil::PublishingUtil::test::Runtime_PublishingUtil_PublishingUtilTest {
namespace {

using KesDB::Core::TableService;

// A fresh install with its system table loaded and the publishing state of a new run.
class PublishingUtilTest : public testing::Test {
protected:
    // The static publishing state is dropped before the store starts, so no answer of an earlier
    // test is used with the new table.
    PublishingUtilTest() {
        engine::Debug::SetEcho(false);
        PublishingUtil::Reset();
        EXPECT_EQ(store.Start()->Code, 0);
    }
    // Settings are shared between tests, so a default object replaces them; otherwise the social
    // address or the URL of a server that is gone would reach the next test.
    ~PublishingUtilTest() override {
        PublishingUtil::Reset();
        PublishingSettings::Current() = PublishingSettings();
        engine::Debug::SetEcho(true);
    }

    // Must run before the first question about the area, since it also points the lookup URL at
    // the local server.
    void ServeConfig(engine::test::LoopbackHttpServer::Reply reply) {
        server.Script("/getconfig/pubvendors", std::move(reply));
        PublishingSettings::Current().euQueryUrl = server.Url("/getconfig/pubvendors");
    }

    KesDB::test::StoreTestWorld store;
    engine::test::LoopbackHttpServer server;
};

// In these links the first argument is the id that is used; the numeric second one does not
// appear. The campaign is the third argument of OpenStore and the fixed word "review" for
// OpenReview. Inside the referrer, = and & are written as %3D and %26, so the whole referrer stays
// one query value.
TEST_F(PublishingUtilTest, TheLinksOpenTheStoreAndTheMakersPages) {
    PublishingSettings::Current().facebookPageUrl = "https://social.example/maker";
    PublishingUtil::OpenMoreGames();
    PublishingUtil::OpenStore("com.kestor.other", "123456", "LocalAds");
    PublishingUtil::OpenReview("com.kestor.game", "654321");
    PublishingUtil::OpenFacebookPage();
    EXPECT_EQ(engine::Application::openedURLs(),
              (std::vector<std::string>{
                  "market://search?q=pub:KESTOR",
                  "market://details?id=com.kestor.other&referrer=utm_source%3Dkestor%26utm_campaign%3DLocalAds",
                  "market://details?id=com.kestor.game&referrer=utm_source%3Dkestor%26utm_campaign%3Dreview",
                  "https://social.example/maker",
              }));
    EXPECT_TRUE(PublishingUtil::IsWriteReview()) << "the review link records the review";
}

TEST_F(PublishingUtilTest, WithoutASocialAddressTheLinkOpensNothing) {
    engine::LogCapture log;
    PublishingUtil::OpenFacebookPage();
    EXPECT_TRUE(engine::Application::openedURLs().empty());
    EXPECT_EQ(log.Count(engine::LogType::Warning, "social page address is not set"), 1);
}

// The first counting question starts the counter at 1, and the value is tested before it is
// raised. The six calls therefore test 1 to 6, 3 and 6 divide by 3, and the counter ends at 7.
TEST_F(PublishingUtilTest, EveryThirdCallIsReviewTimeOnAFreshInstall) {
    EXPECT_FALSE(PublishingUtil::IsWriteReview());
    EXPECT_FALSE(TableService::HasProperty(PublishingUtil::PROP_IS_WRITE_REVIEW)) << "reading creates nothing";
    std::vector<bool> answers;
    for (int i = 0; i < 6; ++i)
        answers.push_back(PublishingUtil::IsReviewTime(3, true));
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_EQ(PublishingUtil::ReviewCount(), 7);

    // Relaunching alone does not load the table; Start() has to succeed before the count can be
    // read.
    store.Relaunch();
    ASSERT_EQ(store.Start()->Code, 0);
    EXPECT_EQ(PublishingUtil::ReviewCount(), 7) << "the count is kept in the system table";
}

// The order of the first calls matters: a plain read creates the counter at 0, and 0 divides by 3,
// so the very first question already answers true.
TEST_F(PublishingUtilTest, ReadingTheCountFirstCreatesItAsZero) {
    EXPECT_EQ(PublishingUtil::ReviewCount(), 0);
    EXPECT_TRUE(PublishingUtil::IsReviewTime(3, true));
    EXPECT_EQ(PublishingUtil::ReviewCount(), 1);
    struct Case {
        int trueCount;
        bool expected;
    };
    // These questions pass false and do not count, so each row tests the same value 1: it divides
    // by -1 and 1 but not by 2, and a divisor of 0 answers false instead of dividing.
    const Case cases[] = {{-1, true}, {0, false}, {1, true}, {2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(PublishingUtil::IsReviewTime(c.trueCount, false), c.expected) << c.trueCount;
}

TEST_F(PublishingUtilTest, AfterAReviewItIsNeverReviewTimeAndNothingCounts) {
    PublishingUtil::IsReviewTime(3, true);
    PublishingUtil::OpenReview("com.kestor.game", "");
    // With a divisor of 1 every count would be review time, so the false answers come from the
    // recorded review. The counter stays at the 2 left by the single question before it.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(PublishingUtil::IsReviewTime(1, true));
    EXPECT_EQ(PublishingUtil::ReviewCount(), 2);

    PublishingUtil::Reset();
    EXPECT_FALSE(PublishingUtil::IsRequestedReview());
    PublishingUtil::SaveReviewRequest();
    EXPECT_TRUE(PublishingUtil::IsRequestedReview());
}

// Only the key followed by a lower-case false, with or without spaces between, means outside the
// area. A value such as False, a text cut off after the colon or a missing key counts as inside,
// so consent is asked when in doubt.
TEST_F(PublishingUtilTest, TheAreaAnswerOfAConfigurationText) {
    struct Case {
        const char* text;
        bool inArea;
    };
    const Case cases[] = {
        {R"({"is_request_in_eea_or_unknown":   false, "x": 1})", false},
        {R"({"is_request_in_eea_or_unknown":false})", false},
        {R"({"is_request_in_eea_or_unknown": true})", true},
        {R"({"is_request_in_eea_or_unknown": False})", true},
        {R"({"is_request_in_eea_or_unknown":)", true},
        {R"({"other": false})", true},
        {"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PublishingUtil::IsInAreaByConfig(c.text), c.inArea) << c.text;
}

TEST_F(PublishingUtilTest, OutsideTheAreaNoConsentIsAskedAndTheLookupRunsOncePerRun) {
    ServeConfig({200, {}, R"({"is_request_in_eea_or_unknown": false})"});
    EXPECT_FALSE(PublishingUtil::IsGDPRArea());
    EXPECT_FALSE(PublishingUtil::ShouldOpenGDPR());
    EXPECT_FALSE(PublishingUtil::IsGDPRArea());
    // Three questions made one request; the later two used the answer of the first.
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(TableService::GetStringProperty(PublishingUtil::PROP_IS_GDPR_AREA, ""), "false");
}

TEST_F(PublishingUtilTest, InsideTheAreaConsentIsAskedUntilAgreed) {
    ServeConfig({200, {}, R"({"is_request_in_eea_or_unknown": true})"});
    EXPECT_TRUE(PublishingUtil::ShouldOpenGDPR());
    EXPECT_FALSE(PublishingUtil::IsAgreedGDPR());
    PublishingUtil::SetIsAgreedGDPR(true);
    EXPECT_FALSE(PublishingUtil::ShouldOpenGDPR());

    // The reset makes the next area question a new lookup, while the agreement is read back from
    // the reloaded table. That is why the server has seen two requests at the end.
    store.Relaunch();
    ASSERT_EQ(store.Start()->Code, 0);
    PublishingUtil::Reset();
    EXPECT_TRUE(PublishingUtil::IsAgreedGDPR()) << "the agreement is kept in the system table";
    EXPECT_TRUE(PublishingUtil::IsGDPRArea());
    EXPECT_EQ(server.Requests().size(), 2u) << "a new run looks again";
}

TEST_F(PublishingUtilTest, AFailedLookupCountsAsInsideTheArea) {
    // The body alone would mean outside the area, so the true answer shows that the 404 status
    // decides.
    ServeConfig({404, {}, R"({"is_request_in_eea_or_unknown": false})"});
    engine::LogCapture log;
    // LookupArea is called directly because IsGDPRArea would keep the first answer for the rest of
    // the run.
    EXPECT_TRUE(PublishingUtil::LookupArea());
    EXPECT_EQ(log.Count(engine::LogType::Warning, "consent area lookup"), 1);
    ServeConfig({200, {}, "", 0, engine::test::LoopbackHttpServer::Behaviour::CloseEarly});
    EXPECT_TRUE(PublishingUtil::LookupArea());
}

} // namespace
} // namespace KesUtil::PublishingUtil::test::Runtime_PublishingUtil_PublishingUtilTest
