/*
 * Checks the start-up splash in its callback and awaitable forms: it loads the system table, calls
 * a success or failure hook, and reports installs, updates and late failures as analytics events.
 * The hooks write to a journal and a recording library collects the events, so a test compares
 * both after stepping the world. Most tests use the real table service; a pending one lets a test
 * choose when, and with which result, loading ends. A relaunch resets the process-wide state
 * between two splashes to imitate a new start.
 */
#include "Runtime/Analytics/Analytics.h"
#include "Runtime/Analytics/RecordingAnalyticsLib.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/ServiceSdk/ServiceTestScope.h"
#include "Runtime/Splash/SplashBase.h"
#include "Runtime/Splash/SplashBaseAsync.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Runtime_Splash_SplashTest {

using KesDB::Core::TableService;
using KesUtil::Analytics::EventData;
using KesUtil::Analytics::test::RecordingAnalyticsLib;
using KesUtil::Splash::ISplashTableService;
using KesUtil::Splash::SplashBase;
using KesUtil::Splash::SplashBaseAsync;

namespace {

using Journal = std::vector<std::string>;

class TestSplash : public SplashBase {
public:
    Journal* journal = nullptr;

protected:
    void OnLoadedTableService() override {
        // Notes the table's state at the moment of the call, which proves that the hook does not
        // run ahead of the load.
        journal->push_back(std::string("loaded, system table ") + (TableService::IsLoaded() ? "in" : "out"));
    }
    void OnFailedToLoad(const KesDB::Result& result) override {
        journal->push_back("failed " + std::to_string(result.Code));
    }
};

class TestAsyncSplash : public SplashBaseAsync {
public:
    Journal* journal = nullptr;
    bool throwWhenLoaded = false;
    bool throwWhenFailed = false;

protected:
    void OnSetup() override { journal->push_back("setup"); }
    engine::Task<void> OnLoadedTableServiceAsync() override {
        // Written before the throw, so the journal shows that the hook was entered even when it
        // fails.
        journal->push_back("loaded");
        if (throwWhenLoaded) throw std::runtime_error("the first scene is missing");
        co_return;
    }
    engine::Task<void> OnFailedToLoadAsync(KesDB::Result result) override {
        journal->push_back("failed " + std::to_string(result.Code) + " " + result.Message);
        if (throwWhenFailed) throw std::runtime_error("no failure screen");
        co_return;
    }
};

// A system table that loads when the test says so.
class PendingTableService : public ISplashTableService {
public:
    void AddOnSetup(SetupHandler) override {}
    void AddOnUpdate(UpdateHandler) override {}
    // Keeps the callback without calling it. Nothing is reported until the test invokes the stored
    // function.
    void Load(std::function<void(const KesDB::Result&)> callback) override { loaded = std::move(callback); }
    // The awaitable splash waits on this task until the test sets a result on its source.
    engine::Task<KesDB::Result> LoadAsync() override { return pending.GetTask(); }

    std::function<void(const KesDB::Result&)> loaded;
    engine::TaskCompletionSource<KesDB::Result> pending;
};

class SplashTest : public testing::Test {
protected:
    SplashTest() {
        engine::Debug::SetEcho(false);
        TableService::Reset();
        engine::Application::SetVersion("1.2.0");
        // The members are built before this body, so the service scope has already reset Analytics
        // and the recorder joins the fresh instance.
        Record();
    }
    ~SplashTest() override {
        engine::Debug::SetEcho(true);
        TableService::Reset();
    }

    void Record() {
        // The log is shared with the library, so the fixture can still read it after Analytics has
        // been reset.
        KesUtil::Analytics::Analytics::Instance()->addService(std::make_unique<RecordingAnalyticsLib>(events));
    }
    // The process ends and starts again as the given version.
    void Relaunch(const char* version) {
        TableService::Reset();
        // Resets Analytics as well, so the recorder has to be added again afterwards. Events of
        // the earlier launch are cleared so that they cannot satisfy a later check.
        services.Relaunch();
        events->events.clear();
        Record();
        engine::Application::SetVersion(version);
    }

    template <class T> T* Splash(std::shared_ptr<ISplashTableService> service = nullptr) {
        engine::GameObject* object = engine::GameObject::Create("Splash");
        // The hooks need the journal and the splash needs its table service, so both are set
        // before activation lets it run.
        object->SetActive(false);
        T* splash = object->AddComponent<T>();
        splash->journal = &journal;
        splash->tableService = std::move(service);
        object->SetActive(true);
        return splash;
    }

    // Gives the first event with the name, or null. The pointer leads into the log's vector, so it
    // must not be used after more events arrive or the log is cleared.
    const RecordingAnalyticsLib::Received* Event(const std::string& name) const {
        for (const auto& event : events->events)
            if (event.name == name) return &event;
        return nullptr;
    }
    // The event's parameters as the splash sent them (the service adapter before the recording one
    // marks the events it keeps for later).
    EventData Sent(const std::string& name) const {
        // The event must have been recorded, as there is no null check; tests assert that first.
        // The copy leaves the log unchanged.
        EventData data = Event(name)->data;
        data.Remove("RetryToSend");
        return data;
    }

    engine::test::TestWorld world;
    KesUtil::ServiceSdk::test::ServiceTestScope services;
    std::shared_ptr<RecordingAnalyticsLib::Log> events = std::make_shared<RecordingAnalyticsLib::Log>();
    Journal journal;
};

} // namespace

TEST_F(SplashTest, TheFirstLaunchLoadsTheSystemTableFirstAndReportsTheInstall) {
    engine::LogCapture log;
    Splash<TestSplash>();
    world.Step(5);
    EXPECT_EQ(journal, Journal{"loaded, system table in"});
    const auto* install = Event("Install");
    ASSERT_NE(install, nullptr);
    EXPECT_EQ(Sent("Install"), (EventData{{"version", "1.2.0"}, {"result", 0}}));
    EXPECT_EQ(install->count, 1);
    EXPECT_TRUE(log.Contains("[Install] Version:1.2.0"));
    EXPECT_EQ(Event("Update"), nullptr);

    // The version seen by the first launch survives the relaunch, so 1.2.0 followed by 1.3.0 is
    // reported as an update, not as an install.
    Relaunch("1.3.0");
    journal.clear();
    Splash<TestSplash>();
    world.Step(5);
    EXPECT_EQ(journal, Journal{"loaded, system table in"});
    EXPECT_EQ(Event("Install"), nullptr);
    const auto* update = Event("Update");
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(Sent("Update"), (EventData{{"from", "1.2.0"}, {"to", "1.3.0"}}));
    EXPECT_TRUE(log.Contains("[Update] From:1.2.0 ,To:1.3.0"));
}

TEST_F(SplashTest, TheAwaitableSplashAddsTheTimeToTheInstallAndAwaitsItsHook) {
    engine::Application::SetVersion(std::nullopt);
    auto* splash = Splash<TestAsyncSplash>();
    EXPECT_TRUE(journal.empty()) << "it loads when it starts";
    // Loading takes a varying number of frames, so the test waits for two entries and gives up
    // after 300 steps.
    ASSERT_TRUE(world.StepUntil([&] { return journal.size() >= 2; }, 300));
    EXPECT_EQ(journal, (Journal{"setup", "loaded"}));
    ASSERT_NE(Event("Install"), nullptr);
    // Read after the event was sent, so it is an upper bound. The cast drops the fraction: 2.7
    // seconds count as 2.
    const int seconds = static_cast<int>(engine::Time::realtimeSinceStartup());
    const EventData sent = Sent("Install");
    ASSERT_TRUE(sent.Contains("RealtimeSinceStartup"));
    const int since = static_cast<int>(sent.Find("RealtimeSinceStartup")->AsInteger());
    // The time is taken from the event itself, so this comparison fixes the other fields and the
    // absence of extra ones; the time gets its own bound below.
    EXPECT_EQ(sent, (EventData{{"version", "0"}, {"RealtimeSinceStartup", since}, {"result", 0}}))
        << "no version reads as 0; whole seconds between the two";
    EXPECT_LE(since, seconds);
    (void)splash;
}

TEST_F(SplashTest, AFailureAfterTheSplashWasDestroyedRunsNoHook) {
    auto pending = std::make_shared<PendingTableService>();
    auto* splash = Splash<TestAsyncSplash>(pending);
    // Lets the splash start and wait on the pending task before it is destroyed.
    world.Step(2);
    engine::Destroy(splash->gameObject());
    world.Step(2);
    // The failure arrives with the splash already gone, so no failure hook may run. An event
    // reports it instead, and the journal keeps only the setup entry.
    pending->pending.SetResult(KesDB::Result(1, "", 0, "no table"));
    world.Step(2);
    EXPECT_EQ(journal, Journal{"setup"});
    EXPECT_NE(Event("SplashFailedAfterDestoryed2"), nullptr);
    EXPECT_EQ(Event("SplashFailedAfterDestoryed3"), nullptr);
}

TEST_F(SplashTest, HookErrorsBecomeTheFailurePathAndAReport) {
    engine::LogCapture log;
    auto* splash = Splash<TestAsyncSplash>(nullptr);
    splash->throwWhenLoaded = true;
    splash->throwWhenFailed = true;
    // The flags are read when the hooks run, a few frames after the start.
    ASSERT_TRUE(world.StepUntil([&] { return journal.size() >= 3; }, 300));
    // The chain is visible here: the success hook throws, that becomes a failure with code 9, and
    // the failure hook receives it. Its own exception then ends in the log and in the event
    // checked below.
    EXPECT_EQ(journal, (Journal{"setup", "loaded", "failed 9 OnLoadedTableServiceAsync error"}));
    EXPECT_TRUE(log.Contains("the first scene is missing"));
    EXPECT_TRUE(log.Contains("SplashFailedAfterDestoryed3 no failure screen"));
    EXPECT_NE(Event("SplashFailedAfterDestoryed3"), nullptr);
    // The splash is still alive, so the event for a failure after its destruction must not be
    // sent.
    EXPECT_EQ(Event("SplashFailedAfterDestoryed2"), nullptr);
}

TEST_F(SplashTest, TheCallbackSplashHandsAFailureToItsHookAndADestroyedOneHearsNothing) {
    auto pending = std::make_shared<PendingTableService>();
    Splash<TestSplash>(pending);
    // No step has been taken yet: activation alone makes the callback form ask for the table.
    ASSERT_TRUE(pending->loaded) << "it loads when it is created";
    // Invoked directly, so the hook has already run when the call returns.
    pending->loaded(KesDB::Result(999, "", 0, "retries ran out"));
    EXPECT_EQ(journal, Journal{"failed 999"});

    // A service of its own, so the callback of the first splash is not overwritten.
    auto later = std::make_shared<PendingTableService>();
    auto* gone = Splash<TestSplash>(later);
    engine::Destroy(gone->gameObject());
    world.Step();
    // A success this time: had the destroyed splash reacted, the journal would have gained a
    // "loaded" entry.
    later->loaded(KesDB::Result(0, "", 0, ""));
    EXPECT_EQ(journal, Journal{"failed 999"});
}

} // namespace Runtime_Splash_SplashTest
