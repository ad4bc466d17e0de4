/*
 * Runs the Firebase start-up against a scripted service and checks what reaches the record, the
 * analytics front, the service and the log. A test normally starts the store, scripts the
 * service's answers, calls Start and then reads the results. Start steps frames until the
 * start-up's task is complete, so waits are measured in frame time. Relaunch plays a later launch
 * over the same stored data, with a new event log. FirebaseUtil's state is static, which is why
 * tests read State, Status and abTestName from the class and not from an object.
 */
#include "Runtime/SDKUtil/FirebaseUtil.h"

#include "Runtime/Analytics/Analytics.h"
#include "Runtime/Analytics/RecordingAnalyticsLib.h"
#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/EnumVariable.h"
#include "Runtime/DB/FloatVariable.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/SDKUtil/RemoteConfigTester.h"
#include "Runtime/ServiceSdk/SecretFilter.h"
#include "Runtime/ServiceSdk/ServiceTestScope.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScriptedClock.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"

#include "engine/tasks/ThreadPool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Runtime_SDKUtil_FirebaseUtilTest {

using namespace KesDB;
using KesUtil::Analytics::Analytics;
using KesUtil::Analytics::test::RecordingAnalyticsLib;
using KesUtil::SDKUtil::FirebaseUtil;
using KesUtil::SDKUtil::FirebaseUtilState;
using KesUtil::ServiceSdk::DependencyStatus;
using KesUtil::ServiceSdk::test::ScriptedServiceSdk;
using Check = ScriptedServiceSdk::Check;
using Fetch = ScriptedServiceSdk::Fetch;
using Pairs = std::vector<std::pair<std::string, std::string>>;
using Names = std::vector<std::string>;

namespace {

// Used for one enum column, to show that its default is sent as the name and not as the number.
enum class Mood { Calm, Angry };

// A remote-configuration record like the game's: a text, two flags and a whole number.
class Constants : public Container::RecordContainer {
public:
    // The column names are the keys of the remote values: scripting "ab_group" changes abGroup.
    // The cells already exist here, because member initialisers run before the constructor's body.
    Constants() {
        AddManagedColumn("ab_group", abGroup);
        AddManagedColumn("MinSupportedVersion", minVersion);
        AddManagedColumn("ShouldDownSound", downSound);
        AddManagedColumn("ShowSoftTestVersion", softTest);
    }
    std::shared_ptr<Variable::StringVariable> abGroup = std::make_shared<Variable::StringVariable>("None");
    std::shared_ptr<Variable::StringVariable> minVersion = std::make_shared<Variable::StringVariable>("0.0.0");
    std::shared_ptr<Variable::BoolVariable> downSound = std::make_shared<Variable::BoolVariable>(false);
    std::shared_ptr<Variable::IntVariable> softTest = std::make_shared<Variable::IntVariable>(1);
};

// Members are built in the order they are declared and destroyed in reverse, so the service scope
// goes before the store, and the store before the fixture's own hold on the clock.
class FirebaseUtilTest : public testing::Test {
protected:
    FirebaseUtilTest() {
        engine::Debug::SetEcho(false);
        engine::Clock::SetSource(clock);
        // A fixed offset keeps the expected local dates the same on a machine in another time
        // zone.
        engine::Clock::SetLocalOffset(engine::TimeSpan::FromHours(9));
        engine::Application::SetVersion("1.2.3");
        engine::Application::SetSystemLanguage(engine::SystemLanguage::Korean);
        engine::SceneManager::RegisterScene("Intro", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Intro");
        store.world.Step();
        Record();
    }
    ~FirebaseUtilTest() override {
        engine::Clock::ResetSource();
        engine::Clock::ResetLocalOffset();
        engine::Debug::SetEcho(true);
    }

    // The front's events, as a recording service behind the adapter sees them.
    void Record() {
        // Each launch gets a fresh log, so event checks after Relaunch see that launch alone.
        recorded = std::make_shared<RecordingAnalyticsLib::Log>();
        Analytics::Instance()->addService(std::make_unique<RecordingAnalyticsLib>(recorded));
    }
    // The next launch over the same folder and preferences, with a new scripted service.
    void Relaunch() {
        // Starts the store itself, so a test that calls this does not call store.Start() again for
        // the new launch.
        store.Relaunch();
        scope.Relaunch();
        Record();
        ASSERT_EQ(store.Start()->Code, 0);
    }

    // Steps frames instead of blocking, because the start-up's retry waits pass in frame time. A
    // task that is already complete costs no frame.
    template <class T> T Run(engine::Task<T> task) {
        Await([&] { return task.IsCompleted(); });
        return task.Result();
    }
    // Steps frames (1/60 s each) until done. Before each frame the service's worker threads finish
    // what they hold, so a slow machine does not let frame time run on ahead of them.
    void Await(const std::function<bool()>& done, int maxFrames = 3000) {
        // The default limit of 3000 frames is 50 seconds of frame time.
        for (int frame = 0; frame < maxFrames && !done(); ++frame) {
            // The one second is real time and applies to each frame anew, so a worker that stays
            // busy slows the test down but cannot hang it.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            while (engine::ThreadPool::Busy() > 0 && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            store.world.Step();
        }
        // Asks once more after the last step, so finishing in the very last frame still counts.
        ASSERT_TRUE(done()) << "still waiting after " << maxFrames << " frames";
    }

    // Returns only when the start-up is over. Tests that look in while it is still running call
    // InitFirebaseAsync themselves.
    KesDB::Result Start(std::shared_ptr<Container::IRecordContainer> record) {
        return Run(FirebaseUtil::InitFirebaseAsync(std::move(record), 3.0f));
    }
    // The names among `names` that the front sent, in order.
    Names FrontEvents(const Names& names) {
        // The order is that of sending, not that of `names`, and an event sent twice appears
        // twice. Tests rely on both, for the sequence and for "only once".
        Names found;
        for (const std::string& name : recorded->Names())
            if (std::find(names.begin(), names.end(), name) != names.end()) found.push_back(name);
        return found;
    }
    // Gives the first event of that name, or null. The pointer leads into the current log, so use
    // it before Relaunch replaces that log.
    const RecordingAnalyticsLib::Received* FrontEvent(const std::string& name) {
        for (const auto& event : recorded->events)
            if (event.name == name) return &event;
        return nullptr;
    }
    // No value means that the key was never set, which is different from a key set to an empty
    // text.
    std::optional<std::string> Key(const std::string& key) {
        for (const auto& [name, value] : scope.service->CustomKeys())
            if (name == key) return value;
        return std::nullopt;
    }

    std::shared_ptr<engine::ScriptedClock> clock =
        std::make_shared<engine::ScriptedClock>(engine::DateTime(2024, 5, 6, 7, 30, 0, engine::DateTimeKind::Utc));
    test::StoreTestWorld store;
    KesUtil::ServiceSdk::test::ServiceTestScope scope;
    std::shared_ptr<RecordingAnalyticsLib::Log> recorded;
    std::shared_ptr<Constants> constants = std::make_shared<Constants>();
};

// A filter for FrontEvents, not an expected order. An event that is not listed here goes unnoticed
// in the sequence checks, so a new start-up event has to be added.
const Names StartUpEvents = {"DoneCheckAndFixDependencies",
                             "FirebaseNotAvailable",
                             "FirebaseInitOnInstall",
                             "FirebaseInitError",
                             "FirebaseInitException",
                             "DoneFetchAndActivateAsync",
                             "FirebaseFetchRemoteConfigFail",
                             "FetchAsyncError",
                             "IgnoreUpdateRemoteConfig",
                             "InstallConstant",
                             "InstallConstantOnIntro",
                             "UpdateConstantOnIntro",
                             "ABGroup"};

} // namespace

} // namespace Runtime_SDKUtil_FirebaseUtilTest

// Stands outside the test's namespace because a specialization must be declared in a namespace
// that encloses its template. It also has to come before the first use of EnumVariable<Mood>, or
// the general template would be chosen.
template <> struct KesDB::Variable::EnumNames<Runtime_SDKUtil_FirebaseUtilTest::Mood> {
    static const EnumInfo& Info() {
        static const EnumInfo info({{"Calm", 0}, {"Angry", 1}});
        return info;
    }
};

namespace Runtime_SDKUtil_FirebaseUtilTest {

// The install launch sends its own events once. On the next launch over the same data they are
// gone, and "UpdateConstantOnIntro" stands where "InstallConstantOnIntro" was.
TEST_F(FirebaseUtilTest, TheInstallLaunchAndALaterLaunchSendTheirEventsInOrder) {
    ASSERT_EQ(store.Start()->Code, 0);
    KesDB::Result result = Start(constants);
    EXPECT_EQ(result.Code, 0);
    EXPECT_EQ(FirebaseUtil::State, FirebaseUtilState::Complete);
    const Names install = {"DoneCheckAndFixDependencies", "FirebaseInitOnInstall", "DoneFetchAndActivateAsync",
                           "InstallConstant", "InstallConstantOnIntro"};
    EXPECT_EQ(FrontEvents(StartUpEvents), install);
    EXPECT_EQ(FrontEvent("DoneCheckAndFixDependencies")->data.Find("retryCount")->AsInteger(), 0);
    EXPECT_EQ(FrontEvent("DoneFetchAndActivateAsync")->data.Find("Retry")->AsInteger(), 0);
    EXPECT_EQ(FrontEvent("InstallConstant")->data.Find("Result")->AsText(), "Success");
    // The service got the same order: the check's event was held and went ahead of the next one.
    auto sent = scope.service->Events();
    ASSERT_EQ(sent.size(), install.size());
    EXPECT_EQ(scope.service->EventNames(), install);
    // The mark is found on the held event alone; the next one went out directly and has no such
    // parameter.
    EXPECT_EQ(sent[0].Text("RetryToSend"), "True");
    EXPECT_FALSE(sent[1].Text("RetryToSend").has_value());

    Relaunch();
    EXPECT_EQ(Start(constants).Code, 0);
    EXPECT_EQ(FrontEvents(StartUpEvents),
              (Names{"DoneCheckAndFixDependencies", "DoneFetchAndActivateAsync", "UpdateConstantOnIntro"}));
}

// The scripted clock and version fix these values: 16:30 local on 6 May 2024 gives the date and
// hour 24050616, and version 1.2.3 gives 1 * 10000 + 2 * 100 + 3 = 10203.
TEST_F(FirebaseUtilTest, TheInstallAndLaunchPropertiesAreSetInOrder) {
    ASSERT_EQ(store.Start()->Code, 0);
    Start(constants);
    const std::string userId = KesDB::Core::TableService::UserId();
    EXPECT_EQ(scope.service->UserIds(), Names{userId});
    EXPECT_EQ(scope.service->CrashUserIds(), Names{userId});
    // Local time is UTC + 9: 16:30 on 6 May 2024.
    const Pairs expected = {{"SetupVersion", "1.2.3"}, {"SetupDateHour", "24050616"},
                            {"SetupDate", "240506"},   {"SetupVersionNumber", "10203"},
                            {"IsSetupNow", "True"},    {"SetupDateLocal", "240506"},
                            {"DaysAfterSetup", "0"},   {"Session", "1"},
                            {"Language", "Korean"}};
    // The A/B group keys of the copy follow.
    auto keys = scope.service->CustomKeys();
    // Compares the first nine pairs only. The min keeps the range inside a shorter list, so
    // missing keys fail the comparison instead of reading past the end.
    EXPECT_EQ(Pairs(keys.begin(), keys.begin() + std::min(keys.size(), expected.size())), expected);
    // Crash keys and analytics properties must be the same pairs in the same order, including the
    // group keys left out above.
    EXPECT_EQ(scope.service->UserProperties(), keys);
    EXPECT_TRUE(scope.service->AnalyticsEnabled());
    EXPECT_TRUE(scope.service->CrashEnabled());
}

// A check that raises counts as a failed attempt like one that reports a status. A wait of 1000 ms
// follows each of the three, the last one too, so the failure comes after about three seconds.
TEST_F(FirebaseUtilTest, AServiceUnavailableAtEveryCheckWaitsThreeSecondsAndFails) {
    ASSERT_EQ(store.Start()->Code, 0);
    scope.service->ScriptChecks({DependencyStatus::UnavailableMissing, Check::Raise("no service"),
                                 DependencyStatus::UnavailableUpdateRequired});
    engine::LogCapture log;
    const float started = engine::Time::time();
    auto task = FirebaseUtil::InitFirebaseAsync(constants, 3.0f);
    // Stops just short of three seconds to show that the start-up is still waiting; the upper
    // bound of 3.5 below leaves room for the frames in between.
    Await([&] { return engine::Time::time() - started >= 2.95f || task.IsCompleted(); });
    EXPECT_FALSE(task.IsCompleted()) << "three waits of 1000 ms";
    KesDB::Result result = Run(task);
    EXPECT_LT(engine::Time::time() - started, 3.5f);

    EXPECT_EQ(result.Code, 1);
    EXPECT_EQ(FirebaseUtil::State, FirebaseUtilState::Complete);
    // Status reads UnavailableMissing, while the event and the recorded exception below name the
    // last check's result, UnavailableUpdateRequired.
    EXPECT_EQ(FirebaseUtil::Status, DependencyStatus::UnavailableMissing);
    EXPECT_EQ(scope.service->CheckCount(), 3);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Could not resolve Firebase dependencies: UnavailableMissing"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Firebase initialization failed: no service"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Could not resolve Firebase dependencies: UnavailableUpdateRequired"),
              1);
    EXPECT_EQ(FrontEvents(StartUpEvents), (Names{"FirebaseNotAvailable", "FirebaseInitError"}));
    const auto* notAvailable = FrontEvent("FirebaseNotAvailable");
    EXPECT_EQ(notAvailable->data.Find("result")->AsText(), "UnavailableUpdateRequired");
    EXPECT_TRUE(notAvailable->data.Find("isSetup")->AsBool());
    ASSERT_EQ(scope.service->Exceptions().size(), 1u);
    EXPECT_EQ(scope.service->Exceptions()[0].second, "Firebase Not Available UnavailableUpdateRequired isSetup = True");
    // Nothing else was set up, and the adapter holds every event.
    EXPECT_TRUE(scope.service->CustomKeys().empty());
    EXPECT_EQ(scope.service->FetchCount(), 0);
    EXPECT_TRUE(scope.service->Events().empty());
    // The start-up ended before any fetch, so the record keeps the values it was built with.
    EXPECT_EQ(constants->softTest->AsInt(), 1);
    EXPECT_EQ(constants->abGroup->AsString(), "None");
}

TEST_F(FirebaseUtilTest, AFetchFailingThreeTimesWaitsTwiceAndStillCopiesTheActiveValues) {
    ASSERT_EQ(store.Start()->Code, 0);
    // A cancelled fetch uses up an attempt just as an error does.
    scope.service->ScriptFetches({Fetch::Error, Fetch::Cancel, Fetch::Error});
    int writes = 0;
    // Counts writes, because the value alone cannot show the copy: it is 1 before and 1 after. The
    // single count also shows that writing an equal value notifies subscribers.
    constants->softTest->Subscribe([&](Variable::IVariableReadOnly&) { ++writes; }, false);
    engine::LogCapture log;
    const float started = engine::Time::time();
    KesDB::Result result = Start(constants);
    const float took = engine::Time::time() - started;
    // Two waits of 1000 ms lie between three attempts. Unlike the dependency check, the last
    // failure has no wait after it.
    EXPECT_GE(took, 2.0f);
    EXPECT_LT(took, 2.5f);
    // A failed fetch does not fail the start-up; only the events and the log tell of it.
    EXPECT_EQ(result.Code, 0);
    EXPECT_EQ(scope.service->FetchCount(), 3);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "Attempt 1 failed: scripted fetch error"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "Attempt 2 failed: The operation was canceled."), 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "Attempt 3 failed"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Log, "Retrying in 1000 ms..."), 2);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Failed to fetch Remote Config after all retries."), 1);
    EXPECT_EQ(FrontEvents(StartUpEvents),
              (Names{"DoneCheckAndFixDependencies", "FirebaseInitOnInstall", "FirebaseFetchRemoteConfigFail",
                     "InstallConstant", "InstallConstantOnIntro"}));
    // No fetch succeeded: the copy wrote the registered defaults, the record's own values, back.
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(constants->softTest->AsInt(), 1);
}

// Each column is converted on its own, so one that fails keeps its old value and does not stop the
// others. "12.7" becomes 12 in a whole-number cell, "abc" leaves 5, and 99999999999 is above
// 2147483647 and leaves 7.
TEST_F(FirebaseUtilTest, RemoteValuesAreCopiedThroughEachColumnsOwnConversion) {
    ASSERT_EQ(store.Start()->Code, 0);
    auto record = std::make_shared<Container::RecordContainer>();
    auto flag = std::make_shared<Variable::BoolVariable>(false);
    auto count = std::make_shared<Variable::IntVariable>(1);
    auto broken = std::make_shared<Variable::IntVariable>(5);
    auto huge = std::make_shared<Variable::IntVariable>(7);
    auto name = std::make_shared<Variable::StringVariable>("keep");
    auto ratio = std::make_shared<Variable::FloatVariable>(0.5f);
    for (auto& [key, cell] : std::vector<std::pair<std::string, CellPtr>>{
             {"flag", flag}, {"count", count}, {"broken", broken}, {"huge", huge}, {"name", name}, {"ratio", ratio}})
        record->AddManagedColumn(key, cell);
    // The fetched values stand over the defaults; "name" has an empty one.
    scope.service->SetRemoteValues({{"flag", "true"},
                                    {"count", "12.7"},
                                    {"broken", "abc"},
                                    {"huge", "99999999999"},
                                    {"name", ""},
                                    {"ratio", "0.25"}});
    engine::LogCapture log;
    EXPECT_EQ(Start(record).Code, 0);

    EXPECT_TRUE(flag->AsBool());
    EXPECT_EQ(count->AsInt(), 12);
    EXPECT_EQ(broken->AsInt(), 5);
    EXPECT_EQ(huge->AsInt(), 7) << "a value beyond the int range is refused";
    // An empty remote text leaves the cell as it was and, unlike the two refused numbers, is not
    // reported as an error.
    EXPECT_EQ(name->AsString(), "keep");
    EXPECT_FLOAT_EQ(ratio->AsFloat(), 0.25f);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[Firebase] remote config updateConstant error broken"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[Firebase] remote config updateConstant error huge"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "remote value 99999999999 of huge is outside the int range"), 1);
    // One exception for "broken" and one for "huge".
    EXPECT_EQ(scope.service->Exceptions().size(), 2u);
}

TEST_F(FirebaseUtilTest, TheDefaultsAreTheRecordsValuesByKind) {
    ASSERT_EQ(store.Start()->Code, 0);
    auto record = std::make_shared<Container::RecordContainer>();
    record->AddManagedColumn("int", std::make_shared<Variable::IntVariable>(4));
    record->AddManagedColumn("float", std::make_shared<Variable::FloatVariable>(0.5f));
    record->AddManagedColumn("text", std::make_shared<Variable::StringVariable>("hi"));
    record->AddManagedColumn("flag", std::make_shared<Variable::BoolVariable>(true));
    record->AddManagedColumn("mood", std::make_shared<Variable::EnumVariable<Mood>>(Mood::Angry));
    record->AddManagedColumn("nested", std::make_shared<Container::RecordContainer>());
    engine::LogCapture log;
    Start(record);
    using KesUtil::ServiceSdk::RemoteDefaults;
    // The comparison covers the whole set, so it also proves that "nested" was given no default.
    EXPECT_EQ(
        scope.service->Defaults(),
        (RemoteDefaults{
            {"int", 4}, {"float", 0.5f}, {"text", std::string("hi")}, {"flag", true}, {"mood", std::string("Angry")}}));
    // A nested record is reported twice, here when the defaults are collected and below when the
    // values are copied. The two spaces belong to the text being matched.
    EXPECT_EQ(log.Count(engine::LogType::Error, "[Firebase] Remote config not supports  Record"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[Firebase] remote config updateConstant error nested"), 1);
}

TEST_F(FirebaseUtilTest, TheAbGroupSetsItsCrashKeys) {
    // The remote text replaces the initial one before the keys are set. "B" sets both keys, while
    // "Default" and "none" set only "ABGroup". An empty group over an empty initial text sets
    // neither.
    struct Case {
        const char* remote;
        const char* initial;
        std::optional<std::string> abGroup;
        std::optional<std::string> lastAbGroup;
    };
    const Case cases[] = {
        {"Default", "None", "Default", std::nullopt},
        {"B", "None", "B", "B"},
        {"", "", std::nullopt, std::nullopt},
        {"none", "None", "none", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        // Gives each case a new service, so that keys set by the case before it cannot satisfy or
        // spoil this one.
        Relaunch();
        auto record = std::make_shared<Constants>();
        record->abGroup->SetAsString(c.initial);
        scope.service->SetRemoteValues({{"ab_group", c.remote}});
        Start(record);
        EXPECT_EQ(Key("ABGroup"), c.abGroup);
        EXPECT_EQ(Key("LastABGroup"), c.lastAbGroup);
        // Compares pointers: abTestName is the record's own cell, not a copy of its text.
        EXPECT_EQ(FirebaseUtil::abTestName, record->abGroup);
    }
}

// While the group is "None", calls one to three stay silent, the fourth sends the event and the
// fifth adds nothing. Calls made before the copy are not counted, since there is no group cell
// yet.
TEST_F(FirebaseUtilTest, AMissingGroupIsReportedAtTheFourthCallAndOnlyOnce) {
    ASSERT_EQ(store.Start()->Code, 0);
    FirebaseUtil::SendABTestEvent();
    EXPECT_EQ(FirebaseUtil::sendABTestEventCount, 0) << "no group before the copy";
    Start(constants);
    for (int call = 1; call <= 3; ++call) {
        FirebaseUtil::SendABTestEvent();
        EXPECT_EQ(FrontEvent("ABGroup"), nullptr) << call;
    }
    FirebaseUtil::SendABTestEvent();
    const auto* event = FrontEvent("ABGroup");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->data.Find("GroupName")->AsText(), "None");
    EXPECT_EQ(event->data.Find("SessionCount")->AsInteger(), 1);
    FirebaseUtil::SendABTestEvent();
    EXPECT_EQ(FrontEvents({"ABGroup"}).size(), 1u);

    // A real group goes at the first call.
    Relaunch();
    // The record still holds "None" from the first launch until the copy in Start writes "B". The
    // log is new, so the single event found below belongs to this launch.
    scope.service->SetRemoteValues({{"ab_group", "B"}});
    Start(constants);
    FirebaseUtil::SendABTestEvent();
    EXPECT_EQ(FrontEvents({"ABGroup"}).size(), 1u);
}

TEST_F(FirebaseUtilTest, ARefusedCopyLeavesTheRecordAndStillSendsTheConstantsEvents) {
    ASSERT_EQ(store.Start()->Code, 0);
    int asked = 0;
    // The hook decides on the copy as a whole: it is asked once, although the record has four
    // columns.
    FirebaseUtil::ConfirmUpdateRemoteConfig = [&] {
        ++asked;
        return false;
    };
    scope.service->SetRemoteValues({{"ShowSoftTestVersion", "0"}});
    Start(constants);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(constants->softTest->AsInt(), 1);
    const auto* ignored = FrontEvent("IgnoreUpdateRemoteConfig");
    ASSERT_NE(ignored, nullptr);
    // The event carries the start-up's state when the copy was refused, and at that point the
    // start-up had not finished.
    EXPECT_EQ(ignored->data.Find("state")->AsText(), "Pending");
    EXPECT_NE(FrontEvent("InstallConstantOnIntro"), nullptr);
    // The copy is what sets abTestName, so a refused copy leaves it null.
    EXPECT_EQ(FirebaseUtil::abTestName, nullptr);
}

// A null record skips the defaults, the fetch and the constants' events, but the dependency check
// and the install event still take place. The second launch shows that a service that stays
// unavailable gives code 1 here as well.
TEST_F(FirebaseUtilTest, WithoutARecordThereIsNoRemoteConfiguration) {
    ASSERT_EQ(store.Start()->Code, 0);
    EXPECT_EQ(Start(nullptr).Code, 0);
    EXPECT_EQ(scope.service->FetchCount(), 0);
    EXPECT_TRUE(scope.service->Defaults().empty());
    EXPECT_EQ(FrontEvents(StartUpEvents), (Names{"DoneCheckAndFixDependencies", "FirebaseInitOnInstall"}));

    Relaunch();
    scope.service->ScriptChecks(
        {DependencyStatus::UnavailableOther, DependencyStatus::UnavailableOther, DependencyStatus::UnavailableOther});
    EXPECT_EQ(Start(nullptr).Code, 1);
}

TEST_F(FirebaseUtilTest, AnErrorEscapingTheStartUpGivesCodeThree) {
    // The table service was never loaded, so reading the install's user id raises.
    KesDB::Result result = Start(constants);
    EXPECT_EQ(result.Code, 3);
    EXPECT_EQ(result.Message, "TableService Not Load");
    EXPECT_EQ(FrontEvents(StartUpEvents), Names{"FirebaseInitException"});
    // An escaped error leaves the state at Pending, whereas an unavailable service ends with code
    // 1 and Complete.
    EXPECT_EQ(FirebaseUtil::State, FirebaseUtilState::Pending);
}

TEST_F(FirebaseUtilTest, EveryLogLineTravelsWithTheCrashReportOnceAndWithoutSecrets) {
    ASSERT_EQ(store.Start()->Code, 0);
    Start(constants);
    // The second start-up is on purpose: if it attached another log listener, the line below would
    // arrive twice.
    Start(constants);
    // Added after the start-up, so the filter must apply to lines as they are logged and not only
    // to secrets known beforehand.
    KesUtil::ServiceSdk::SecretFilter::Add("cipher-key-1234");
    engine::Debug::LogWarning("loading with cipher-key-1234");
    Names lines;
    for (const std::string& line : scope.service->Logs())
        if (line.find("loading with") != std::string::npos) lines.push_back(line);
    EXPECT_EQ(lines, Names{"loading with [secret]\n[stack]\n[type]Warning"});
}

// The number is major * 10000 + minor * 100 + patch, so "1.10.20" gives 11020. Missing parts count
// as zero, a fourth part is ignored and blanks around a part do no harm. One unreadable part, even
// an empty one as in "1.", makes the whole result 0.
TEST_F(FirebaseUtilTest, VersionTextsBecomeNumbers) {
    struct Case {
        const char* text;
        int number;
    };
    // The two large cases test the int range: 300000 * 10000 is far above 2147483647, and
    // "214748.36.48" comes to 2147483648, just one too many.
    const Case cases[] = {{"1.2.3", 10203}, {"2.5", 20500},     {"7", 70000},        {"1.2.3.4", 10203},
                          {"1.x", 0},       {"1.10.20", 11020}, {"1.", 0},           {"x", 0},
                          {"1.2.y", 0},     {"300000.1", 0},    {"214748.36.48", 0}, {" 1 . 2 ", 10200}};
    for (const Case& c : cases)
        EXPECT_EQ(FirebaseUtil::GetVersionNumber(c.text), c.number) << c.text;
}

TEST_F(FirebaseUtilTest, TheTimeOutWatcherMarksAPendingStartUp) {
    ASSERT_EQ(store.Start()->Code, 0);
    // Three failed checks keep the start-up waiting for about three seconds, so the watcher's one
    // second runs out while it is still pending.
    scope.service->ScriptChecks({DependencyStatus::UnavailableMissing, DependencyStatus::UnavailableMissing,
                                 DependencyStatus::UnavailableMissing});
    auto startUp = FirebaseUtil::InitFirebaseAsync(constants, 0.0f);
    auto watcher = FirebaseUtil::timeoutAsync(1.0f);
    EXPECT_EQ(Run(watcher).Code, 1);
    EXPECT_EQ(FirebaseUtil::State, FirebaseUtilState::TimeOver);
    EXPECT_NE(FrontEvent("FirebaseInitTimeOver"), nullptr);
    // Running out of time does not stop the start-up. It goes on to its end, and its final state
    // records that it was late.
    Run(startUp);
    EXPECT_EQ(FirebaseUtil::State, FirebaseUtilState::CompleteWithTimeOver);
}

// InitFirebase hands back no task, so the test waits on State. This path passes on the user id for
// analytics and forwards log lines, but sets no crash user id or keys and sends no events to the
// front.
TEST_F(FirebaseUtilTest, TheStartUpWithoutRemoteConfigurationFinishesOnTheServicesThread) {
    ASSERT_EQ(store.Start()->Code, 0);
    FirebaseUtil::InitFirebase();
    // Pending at once; the service's thread may already have completed it by the time it is read.
    EXPECT_NE(FirebaseUtil::State, FirebaseUtilState::Ready);
    Await([] { return FirebaseUtil::State == FirebaseUtilState::Complete; });
    EXPECT_EQ(FirebaseUtil::Status, DependencyStatus::Available);
    EXPECT_EQ(scope.service->UserIds(), Names{KesDB::Core::TableService::UserId()});
    EXPECT_TRUE(scope.service->CrashUserIds().empty());
    EXPECT_TRUE(scope.service->CustomKeys().empty());
    EXPECT_TRUE(recorded->events.empty());
    engine::Debug::Log("after the start-up");
    EXPECT_FALSE(scope.service->Logs().empty());
}

TEST_F(FirebaseUtilTest, TheTesterWritesItsGroupsValues) {
    engine::GameObject* object = engine::GameObject::Create("Tester");
    auto* tester = object->AddComponent<KesUtil::SDKUtil::RemoteConfigTester>();
    tester->Groups = {{"first", {{"ShowSoftTestVersion", "3"}}},
                      {"second",
                       {{"ShouldDownSound", "true"},
                        {"MinSupportedVersion", "_DEFAULT_"},
                        {"ShowSoftTestVersion", "many"},
                        {"ab_group", "B"}}}};
    // Counts from zero, so 1 picks "second".
    tester->GroupIndex = 1;
    FirebaseUtil::SetRemoteConfigTester(tester);
    EXPECT_FALSE(FirebaseUtil::tester.has_value()) << "only with UseTester";
    tester->UseTester = true;
    FirebaseUtil::SetRemoteConfigTester(tester);
    ASSERT_TRUE(FirebaseUtil::tester.has_value());

    engine::LogCapture log;
    // The pairs are written in their listed order. "true" is stored, "_DEFAULT_" leaves the cell
    // alone and "many" is no whole number and throws, so "B" is never reached. The remote copy, by
    // contrast, carries on after a bad column.
    EXPECT_ANY_THROW(FirebaseUtil::SetConstantsValuesTester(constants));
    EXPECT_TRUE(constants->downSound->AsBool());
    EXPECT_EQ(constants->minVersion->AsString(), "0.0.0");
    EXPECT_EQ(constants->abGroup->AsString(), "None") << "the pairs after a failed one are skipped";
    EXPECT_TRUE(log.Contains("[RemoteConfigTester] setup test value group second / value count is 4"));
    EXPECT_TRUE(log.Contains("[RemoteConfigTester] MinSupportedVersion use default value"));
    EXPECT_EQ(log.Count(engine::LogType::Error, "[RemoteConfigTester] updateConstant error ShowSoftTestVersion"), 1);
    // A null record is only logged; an exception here would fail the test.
    FirebaseUtil::SetConstantsValuesTester(nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[RemoteConfigTester] constants is null"), 1);
}

} // namespace Runtime_SDKUtil_FirebaseUtilTest
