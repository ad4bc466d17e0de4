/*
 * Sends events, consent, custom data and exceptions through the static `Analytics` front and
 * checks both services behind it. An event first passes the default parameter setter, then goes to
 * the Firebase adapter, whose output is read from `scope.service`, and after it to the recorder,
 * read from `recorded`. The tests compare the two ends to tell what the front changes, what the
 * adapter adds and what happens when the setter or a service throws.
 */
#include "Runtime/Analytics/Analytics.h"

#include "Runtime/Analytics/FirebaseAnalytics.h"
#include "Runtime/Analytics/RecordingAnalyticsLib.h"
#include "Runtime/ServiceSdk/ServiceTestScope.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

namespace Runtime_Analytics_AnalyticsTest {

using KesUtil::Analytics::Analytics;
using KesUtil::Analytics::EventData;
using KesUtil::Analytics::EventDataPtr;
using KesUtil::Analytics::FirebaseAnalytics;
using KesUtil::Analytics::MakeEventData;
using KesUtil::Analytics::test::RecordingAnalyticsLib;
using KesUtil::SDKUtil::FirebaseUtil;
using KesUtil::ServiceSdk::DependencyStatus;

namespace {

// The front with its adapter (the service available) and a recording service behind it.
class AnalyticsTest : public testing::Test {
protected:
    // The members are built before this body runs, so the scope is in place and the log exists
    // when the recorder takes it. The status is set to Available so that the adapter sends events
    // at once and does not keep them for later.
    AnalyticsTest() {
        engine::Debug::SetEcho(false);
        FirebaseUtil::Status = DependencyStatus::Available;
        Analytics::Instance()->addService(std::make_unique<RecordingAnalyticsLib>(recorded));
    }
    ~AnalyticsTest() override { engine::Debug::SetEcho(true); }

    KesUtil::ServiceSdk::test::ServiceTestScope scope;
    // Shared with the recorder, so the log stays readable even after the front drops its services.
    std::shared_ptr<RecordingAnalyticsLib::Log> recorded = std::make_shared<RecordingAnalyticsLib::Log>();
};

// Dereferences `data` without a check, so it relies on the front handing it a dictionary even when
// the sender passed null. `Set` overwrites: a sender's Session of 9 becomes 3, while its other
// keys stay.
void SessionSetter(EventDataPtr& data) {
    data->Set("RealtimeSinceStartup", 12);
    data->Set("Session", 3);
}

} // namespace

TEST_F(AnalyticsTest, TheSetterDecidesTheParametersOfEveryEvent) {
    struct Case {
        const char* name;
        bool setter;
        EventDataPtr data;
        // Kept apart from `expected`, because a null dictionary and an empty one both compare
        // equal to `EventData{}` in the recorder.
        bool serviceGetsData;
        EventData expected;
    };
    const Case cases[] = {
        {"setter, no data", true, nullptr, true, EventData{{"RealtimeSinceStartup", 12}, {"Session", 3}}},
        {"no setter, no data", false, nullptr, false, EventData{}},
        {"setter over the sender's own", true, MakeEventData({{"Session", 9}, {"stage", "001"}}), true,
         EventData{{"Session", 3}, {"stage", "001"}, {"RealtimeSinceStartup", 12}}},
        {"no setter, the sender's own", false, MakeEventData({{"stage", "001"}}), true, EventData{{"stage", "001"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the recorder is cleared between cases; the adapter's events pile up in
        // `scope.service` and are checked together after the loop.
        recorded->events.clear();
        // An empty setter takes away the one left by the case before, which would otherwise still
        // apply.
        Analytics::SetDefaultEventParamSetter(c.setter ? SessionSetter : KesUtil::Analytics::EventParamSetter{});
        Analytics::Event("Login_Start", c.data, 1);
        ASSERT_EQ(recorded->events.size(), 1u);
        EXPECT_EQ(recorded->events[0].hadData, c.serviceGetsData);
        EXPECT_EQ(recorded->events[0].data, c.expected);
        EXPECT_EQ(recorded->events[0].count, 1);
    }
    // The adapter sent the same parameters on, and no dictionary at all for the plain event.
    auto sent = scope.service->Events();
    // One event per case, in table order: the first carries the two session values, the second was
    // sent with neither setter nor data.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].parameters->size(), 2u);
    EXPECT_FALSE(sent[1].parameters.has_value());
}

TEST_F(AnalyticsTest, ASetterThatReplacesTheDictionaryIsWhatTheServicesGet) {
    EventDataPtr replacement = MakeEventData({{"only", true}});
    // The setter receives a reference to the pointer, so it can swap the whole dictionary and not
    // only edit it.
    Analytics::SetDefaultEventParamSetter([&](EventDataPtr& data) { data = replacement; });
    EventDataPtr own = MakeEventData({{"mine", 1}});
    Analytics::Event("Replaced", own, 1);
    ASSERT_EQ(recorded->events.size(), 1u);
    // Compares pointers: the service got the very same object. The sender's own dictionary must be
    // left untouched by the swap.
    EXPECT_EQ(recorded->events[0].object, replacement);
    EXPECT_EQ(*own, (EventData{{"mine", 1}}));
}

TEST_F(AnalyticsTest, TheSendersDictionaryIsChangedInPlace) {
    Analytics::SetDefaultEventParamSetter(SessionSetter);
    EventDataPtr own = MakeEventData({{"stage", 4}});
    Analytics::Event("Ready", own, 1);
    // Pointer equality again: no copy is made, so the setter's keys show up in the caller's
    // dictionary after the call.
    EXPECT_EQ(recorded->events[0].object, own);
    EXPECT_TRUE(own->Contains("Session"));
    EXPECT_FALSE(own->Contains(FirebaseAnalytics::RetryToSendKey));

    // While the service is not available the adapter's mark lands in it too.
    FirebaseUtil::Status = DependencyStatus::UnavailableMissing;
    EventDataPtr early = MakeEventData();
    Analytics::Event("Early", early, 1);
    // The adapter writes its mark into the dictionary it was given when it keeps an event, so the
    // sender can see it here.
    EXPECT_EQ(early->Find(FirebaseAnalytics::RetryToSendKey)->ToString(), "True");
}

TEST_F(AnalyticsTest, AServiceThatThrowsIsLoggedAndTheCallerGoesOn) {
    // The index counts from zero, so the very next LogEvent call is the one that fails.
    scope.service->FailLogEventAt(0);
    engine::LogCapture log;
    EXPECT_NO_THROW(Analytics::Event("Broken", nullptr, 1));
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[Analytics Error] "), 1);
    EXPECT_TRUE(log.Contains("scripted LogEvent failure"));
    // The adapter comes first; the service after it missed the event, the next one arrives.
    EXPECT_TRUE(recorded->events.empty());
    Analytics::Event("Next", nullptr, 1);
    EXPECT_EQ(recorded->Names(), std::vector<std::string>{"Next"});
}

TEST_F(AnalyticsTest, ASetterThatThrowsReachesTheCaller) {
    // Unlike a failing service, a failing setter is not caught by the front. It runs before the
    // services, so none of them has seen the event.
    Analytics::SetDefaultEventParamSetter([](EventDataPtr&) { throw std::runtime_error("setter"); });
    EXPECT_THROW(Analytics::Event("Any", nullptr, 1), std::runtime_error);
    EXPECT_TRUE(recorded->events.empty());
}

TEST_F(AnalyticsTest, ConsentCustomDataAndExceptionsGoToEveryServiceInOrder) {
    // Drops the recorder added by the fixture. The front then starts again with the adapter alone,
    // which is why one terms entry is expected.
    Analytics::Reset();
    std::vector<std::string> terms = Analytics::Instance()->GetTerms();
    ASSERT_EQ(terms.size(), 1u);
    EXPECT_EQ(terms[0], FirebaseAnalytics::TermsUrlSetting);

    // Writes to the same log as before but has its own terms address, which must come after the
    // adapter's in the list.
    Analytics::Instance()->addService(std::make_unique<RecordingAnalyticsLib>(recorded, "https://example.org/b"));
    EXPECT_EQ(Analytics::Instance()->GetTerms(),
              (std::vector<std::string>{FirebaseAnalytics::TermsUrlSetting, "https://example.org/b"}));
    Analytics::Instance()->SetUserConsent(false);
    Analytics::SetCustomData("Tier", "gold");
    Analytics::LogException(std::runtime_error("caught"));
    EXPECT_EQ(recorded->consents, std::vector<bool>{false});
    EXPECT_EQ(recorded->customData, (std::vector<std::pair<std::string, std::string>>{{"Tier", "gold"}}));
    EXPECT_EQ(recorded->exceptions, std::vector<std::string>{"caught"});
    // The adapter: a user property and a crash key of the same name, and a non-fatal report.
    EXPECT_EQ(scope.service->UserProperties(), (std::vector<std::pair<std::string, std::string>>{{"Tier", "gold"}}));
    EXPECT_EQ(scope.service->CustomKeys(), (std::vector<std::pair<std::string, std::string>>{{"Tier", "gold"}}));
    ASSERT_EQ(scope.service->Exceptions().size(), 1u);
    EXPECT_EQ(scope.service->Exceptions()[0].second, "caught");
}

} // namespace Runtime_Analytics_AnalyticsTest
