/*
 * Tests the Firebase adapter, mostly through the `Analytics` front, against a scripted service.
 * Until the status is Available, events are kept up to a limit and marked; the next event after
 * that sends the kept ones first, then itself. Other tests cover the conversion of values to
 * service parameters, calls from several threads, a flush that breaks off part way, and the
 * masking of registered secrets. A test that needs events to go out has to call `Ready`, as the
 * fixture does not.
 */
#include "Runtime/Analytics/FirebaseAnalytics.h"

#include "Runtime/Analytics/Analytics.h"
#include "Runtime/ServiceSdk/SecretFilter.h"
#include "Runtime/ServiceSdk/ServiceTestScope.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace Runtime_Analytics_FirebaseAnalyticsTest {

using KesUtil::Analytics::Analytics;
using KesUtil::Analytics::EventData;
using KesUtil::Analytics::EventDataPtr;
using KesUtil::Analytics::EventValue;
using KesUtil::Analytics::FirebaseAnalytics;
using KesUtil::Analytics::MakeEventData;
using KesUtil::SDKUtil::FirebaseUtil;
using KesUtil::ServiceSdk::DependencyStatus;
using KesUtil::ServiceSdk::SdkParameter;
using KesUtil::ServiceSdk::SecretFilter;

namespace {

enum class Mood { Calm, Angry };

class FirebaseAnalyticsTest : public testing::Test {
protected:
    FirebaseAnalyticsTest() { engine::Debug::SetEcho(false); }
    ~FirebaseAnalyticsTest() override { engine::Debug::SetEcho(true); }

    // Changes the status and nothing else; no kept event goes out until another event is sent.
    static void Ready() { FirebaseUtil::Status = DependencyStatus::Available; }

    KesUtil::ServiceSdk::test::ServiceTestScope scope;
};

} // namespace

} // namespace Runtime_Analytics_FirebaseAnalyticsTest

// The specialization has to stand in a namespace that encloses `KesDB`, so the test namespace is
// closed before it and opened again after. It must also come before the first use of a `Mood`
// value as event data, which needs these names to give "Angry" for 1.
template <> struct KesDB::Variable::EnumNames<Runtime_Analytics_FirebaseAnalyticsTest::Mood> {
    static const EnumInfo& Info() {
        static const EnumInfo info({{"Calm", 0}, {"Angry", 1}});
        return info;
    }
};

namespace Runtime_Analytics_FirebaseAnalyticsTest {

TEST_F(FirebaseAnalyticsTest, TheFirstHundredEventsWaitForTheServiceAndGoAheadOfTheNextOne) {
    // Goes 50 past the limit: Early1 to Early100 are kept and Early101 to Early150 are dropped, so
    // it is the newest that are lost.
    for (int i = 1; i <= 150; ++i)
        Analytics::Event("Early" + std::to_string(i), MakeEventData({{"index", i}}), 1);
    Ready();
    EXPECT_TRUE(scope.service->Events().empty()) << "kept events wait for the next event";

    Analytics::Event("Now", MakeEventData({{"index", 151}}), 1);
    auto sent = scope.service->Events();
    // The 100 kept events and the one that set them off.
    ASSERT_EQ(sent.size(), 101u);
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sent[i].name, "Early" + std::to_string(i + 1));
        EXPECT_EQ(sent[i].Integer("index"), i + 1);
        EXPECT_EQ(sent[i].Text("RetryToSend"), "True");
    }
    EXPECT_EQ(sent[100].name, "Now");
    // The mark is put on kept events only; this one was sent directly.
    EXPECT_FALSE(sent[100].Text("RetryToSend").has_value());

    Analytics::Event("Later", nullptr, 1);
    EXPECT_EQ(scope.service->Events().size(), 102u) << "the kept events went out once";
}

TEST_F(FirebaseAnalyticsTest, AnEventWithoutDataIsKeptWithOnlyTheMark) {
    EventDataPtr none;
    Analytics::Event("Plain", none, 1);
    Ready();
    Analytics::Event("Next", nullptr, 1);
    auto sent = scope.service->Events();
    ASSERT_EQ(sent.size(), 2u);
    // The adapter has to make a dictionary to hold the mark, since the sender gave none. The event
    // after it is sent directly and keeps having no parameters at all.
    EXPECT_EQ(sent[0].parameters, (std::vector<SdkParameter>{{"RetryToSend", std::string("True")}}));
    EXPECT_FALSE(sent[1].parameters.has_value());
}

TEST_F(FirebaseAnalyticsTest, EachValueKindBecomesTheServicesParameterKind) {
    struct Case {
        const char* name;
        EventValue value;
        SdkParameter::Value expected;
    };
    // Only int and the 64-bit integer stay integers, and float and double become double; the rest
    // go as text. The long is 2 to the power of 40, which would not survive a 32-bit conversion,
    // and 1.5f is exact in binary, so comparing it with the double 1.5 is sound.
    const Case cases[] = {
        {"int", 5, std::int64_t{5}},
        {"float", 1.5f, 1.5},
        {"double", 2.0, 2.0},
        {"long", std::int64_t{1} << 40, std::int64_t{1} << 40},
        {"bool", false, std::string("False")},
        {"none", nullptr, std::string("")},
        {"text", "Stage_001", std::string("Stage_001")},
        {"short", std::int16_t{-7}, std::string("-7")},
        {"byte", std::uint8_t{200}, std::string("200")},
        {"unsigned", 4000000000u, std::string("4000000000")},
        {"enum", Mood::Angry, std::string("Angry")},
        {"object", EventValue::Other("(1.0, 2.0)"), std::string("(1.0, 2.0)")},
    };
    // The case names serve as keys. The results are compared as vectors, so the parameters must
    // also come out in the order they were set.
    EventData data;
    std::vector<SdkParameter> expected;
    for (const Case& c : cases) {
        data.Set(c.name, c.value);
        expected.push_back({c.name, c.expected});
    }
    EXPECT_EQ(FirebaseAnalytics::ToParameters(data), expected);

    Ready();
    // The same data once more through the whole path, to show that sending uses this conversion.
    Analytics::Event("Typed", std::make_shared<EventData>(data), 1);
    EXPECT_EQ(scope.service->Events().at(0).parameters, expected);
}

TEST_F(FirebaseAnalyticsTest, EventsFromWorkerThreadsAreSerialised) {
    constexpr int Threads = 4;
    // The event name identifies the thread and `i` rises within it, so order and duplicates can be
    // checked per thread afterwards.
    auto sendFrom = [](int thread, int from, int to) {
        for (int i = from; i < to; ++i)
            Analytics::Event("T" + std::to_string(thread), MakeEventData({{"i", i}}), 1);
    };
    auto runAll = [&](int from, int to) {
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t)
            threads.emplace_back(sendFrom, t, from, to);
        for (auto& thread : threads)
            thread.join();
    };
    // Touches the instance on this thread first, so the workers do not race to create it.
    Analytics::Instance();
    // Four threads send 50 events each, 200 in all, while the service is unavailable. `runAll`
    // joins its threads, so the status changes while no worker is running; the second round then
    // sends 4 x 25 = 100 more.
    runAll(0, 50);
    Ready();
    runAll(50, 75);

    auto sent = scope.service->Events();
    // 100 of the 200 early events were kept, and every one of the 100 later ones went out.
    ASSERT_EQ(sent.size(), 200u);
    // The highest `i` seen so far for each thread's name. Gaps are fine, since dropped events
    // leave them: a thread may go from 20 straight to 50, but never back.
    std::map<std::string, std::int64_t> last;
    std::set<std::pair<std::string, std::int64_t>> seen;
    int marked = 0;
    for (const auto& event : sent) {
        std::int64_t i = *event.Integer("i");
        EXPECT_TRUE(seen.insert({event.name, i}).second) << event.name << " " << i << " twice";
        if (last.contains(event.name)) {
            EXPECT_GT(i, last[event.name]) << "a thread's events out of order";
        }
        last[event.name] = i;
        if (event.Text("RetryToSend")) ++marked;
    }
    EXPECT_EQ(marked, 100);
}

TEST_F(FirebaseAnalyticsTest, AFlushThatFailsPartWaySendsNoEventTwice) {
    for (int i = 1; i <= 6; ++i)
        Analytics::Event("Early" + std::to_string(i), nullptr, 1);
    Ready();
    // Calls count from zero, so Early1 to Early3 pass and the call for Early4 throws.
    scope.service->FailLogEventAt(3);
    engine::LogCapture log;
    Analytics::Event("First", nullptr, 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "[Analytics Error] "), 1);
    EXPECT_EQ(scope.service->EventNames(), (std::vector<std::string>{"Early1", "Early2", "Early3"}));

    // Early4 was still in the queue after its failure and goes out now, before Second. First is in
    // neither list: the flush ahead of it threw before its own turn came.
    Analytics::Event("Second", nullptr, 1);
    EXPECT_EQ(scope.service->EventNames(),
              (std::vector<std::string>{"Early1", "Early2", "Early3", "Early4", "Early5", "Early6", "Second"}));
}

TEST_F(FirebaseAnalyticsTest, PropertiesAndIdsReachBothHalvesOfTheService) {
    // `Ready` is not called here: properties and ids pass straight to the service and do not wait
    // as events do. The static call and the member `SetCustomData` both write a user property and
    // a crash key, in call order.
    FirebaseAnalytics::SetCustomKey("UserID", "u-1");
    FirebaseAnalytics::SetUserId("u-1");
    FirebaseAnalytics adapter;
    adapter.SetUserConsent(false);
    adapter.SetCustomData("Tier", "gold");
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(scope.service->UserProperties(), (Pairs{{"UserID", "u-1"}, {"Tier", "gold"}}));
    EXPECT_EQ(scope.service->CustomKeys(), (Pairs{{"UserID", "u-1"}, {"Tier", "gold"}}));
    EXPECT_EQ(scope.service->UserIds(), std::vector<std::string>{"u-1"});
    EXPECT_EQ(scope.service->CrashUserIds(), std::vector<std::string>{"u-1"});
    EXPECT_TRUE(scope.service->AnalyticsEnabled()) << "consent changes nothing";
}

TEST_F(FirebaseAnalyticsTest, NoRegisteredSecretIsForwarded) {
    const std::string token = "eyJhbGciOi.token.value";
    // The filter knows only what was registered, so this has to come before anything is sent.
    SecretFilter::Add(token);
    Ready();
    Analytics::Event("Login", MakeEventData({{"header", "authorization: " + token}}), 1);
    FirebaseAnalytics::SetCustomKey("Last", token);
    Analytics::LogException(std::runtime_error("request with " + token + " failed"));

    // Only the secret within the text is replaced; the words around it remain.
    EXPECT_EQ(scope.service->Events().at(0).Text("header"), "authorization: " + SecretFilter::Mask);
    EXPECT_EQ(scope.service->CustomKeys().at(0).second, SecretFilter::Mask);
    EXPECT_EQ(scope.service->UserProperties().at(0).second, SecretFilter::Mask);
    ASSERT_EQ(scope.service->Exceptions().size(), 1u);
    // The first of the pair is the exception's type name, the second its message, which is masked
    // as well.
    EXPECT_EQ(scope.service->Exceptions()[0].first, "std::runtime_error");
    EXPECT_EQ(scope.service->Exceptions()[0].second, "request with " + SecretFilter::Mask + " failed");
}

} // namespace Runtime_Analytics_FirebaseAnalyticsTest
