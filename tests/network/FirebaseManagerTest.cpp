/*
 * Plays the life of the app on one device against the analytics manager and checks which events,
 * preferences and quits result. The fixture keeps one device folder and one scripted clock for the
 * whole test, while Launch replaces the world, its event log and the manager. A test launches
 * first, then calls the manager or steps frames, and reads the outcome from the recorded events.
 * Launching with `startUp` false leaves the service not ready, so single methods can be called
 * without the start-up's own events in the way.
 */
#include "GameWorld.h"

#include "engine/core/Clock.h"
#include "engine/core/ScriptedClock.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/tasks/ThreadPool.h"
#include "login/FirebaseFunc.h"
#include "login/GameAnalytics.h"

#include <chrono>
#include <thread>

namespace network::test::network_FirebaseManagerTest {
namespace {

using engine::GameObject;
using KesUtil::Analytics::EventData;
using Names = std::vector<std::string>;

// Launches of the app on one device: each launch is a new world and process state over the same
// persistent folder and preference file, on a wall clock the test moves.
class FirebaseManagerTest : public ::testing::Test {
protected:
    FirebaseManagerTest() {
        // mkdtemp replaces the X's in place, so it needs the writable buffer of `pattern`, which
        // afterwards holds the name of the new, empty folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "device-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        device = pattern;
        // Clock source and offset are process-wide, so the destructor puts them back. With a zero
        // offset, local dates equal UTC dates wherever the test runs.
        engine::Clock::SetSource(clock);
        engine::Clock::SetLocalOffset(engine::TimeSpan(0));
    }
    ~FirebaseManagerTest() override {
        // The world goes first, while its clock source and folder are still there. A failed
        // removal ends up in the error code instead of throwing from the destructor.
        manager = nullptr;
        game.reset();
        engine::Clock::ResetSource();
        engine::Clock::ResetLocalOffset();
        std::error_code ignored;
        std::filesystem::remove_all(device, ignored);
    }

    // A new launch; `before` runs once the world stands, before the manager is made. With `startUp`
    // the manager's start-up runs to its end.
    void Launch(bool startUp = true, const std::function<void(GameWorld&)>& before = {}) {
        manager = nullptr;
        // The old world must be gone before the new one is built. Assigning make_unique directly
        // would construct the new GameWorld first, and the old one's destructor would then clear
        // the effect sound names the new one had just set.
        game.reset();
        // The short sleep after each frame gives worker threads real time to progress. Over the
        // limit of 3000 frames below, that adds up to at least 0.9 seconds.
        game = std::make_unique<GameWorld>([](float) { std::this_thread::sleep_for(std::chrono::microseconds(300)); });
        engine::Application::SetPersistentDataPath(device.string());
        engine::Prefs::UseFile(device / "prefs.json");
        engine::Application::SetVersion(version);
        // Path, preference file and version are already set here, so `before` can overwrite them,
        // and the manager sees the result from its creation on.
        if (before) before(*game);
        manager = GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
        constant = manager->constant;
        // This must come before the first Step, or the start-up would get a frame to run in.
        if (!startUp) manager->SetEnabled(false);
        game->Step();
        if (startUp) {
            // Either outcome ends the wait, so a failed service start does not fail here. A
            // timeout does, but ASSERT_TRUE returns only from Launch and the calling test goes on.
            ASSERT_TRUE(game->StepUntil(
                [&] { return game->EventCount("Init_Complete") + game->EventCount("FailToLoadFirebase") > 0; }, 3000));
            game->Step();
        }
    }
    // The names among the recorded events that start with `prefix`, in order.
    Names Sent(const std::string& prefix) const {
        Names found;
        for (const std::string& name : game->Events())
            if (name.starts_with(prefix)) found.push_back(name);
        return found;
    }

    std::filesystem::path device;
    std::shared_ptr<engine::ScriptedClock> clock =
        std::make_shared<engine::ScriptedClock>(engine::DateTime(2025, 3, 10, 9, 0, 0, engine::DateTimeKind::Utc));
    std::string version = "1.2.0";
    std::unique_ptr<GameWorld> game;
    // Owned by its game object in the world, so it dangles once the manager is destroyed; Launch
    // clears it before the world goes.
    FirebaseManager* manager = nullptr;
    // The manager's remote configuration, readable after a quit has destroyed the manager.
    std::shared_ptr<FirebaseConstant> constant;
};

TEST_F(FirebaseManagerTest, TheInstallLaunchStartsTheServiceAndSendsTheInstallFunnel) {
    Launch();
    ASSERT_TRUE(manager->firebaseReady);
    const Names sent = game->Events();
    for (const char* name : {"Install", "Start_Firebase_Init", "ReadyToTestOnInstall", "ReadyToTestForAll",
                             "Init_Complete", "QV_Session_001", "QV_DAY_000"})
        EXPECT_NE(std::find(sent.begin(), sent.end(), name), sent.end()) << name;
    EXPECT_EQ(game->EventCount("ReadyToTestOnReturn"), 0);
    const std::optional<EventData> install = game->EventData("Install");
    ASSERT_TRUE(install);
    EXPECT_EQ(install->Find("version")->AsText(), "1.2.0");
    EXPECT_FALSE(install->Contains("Session")) << "sent before the default parameters were installed";
    const std::optional<EventData> session = game->EventData("QV_Session_001");
    ASSERT_TRUE(session);
    EXPECT_EQ(session->Find("Session")->AsInteger(), 1);
    EXPECT_EQ(session->Find("DaysAfterInstall")->AsInteger(), 0);
    EXPECT_TRUE(session->Contains("SessionTime"));
    EXPECT_TRUE(session->Contains("RealtimeSinceStartup"));
    EXPECT_TRUE(game->scope.service->FatalReports());
    bool userId = false;
    for (const auto& [key, value] : game->scope.service->CustomKeys())
        userId = userId || (key == "UserID" && !value.empty() && value != "0");
    EXPECT_TRUE(userId);
}

TEST_F(FirebaseManagerTest, OncePerDeviceEventsAndTheSessionCounterPersistAcrossLaunches) {
    Launch();
    manager->TryLogTutorialEvent("Dash", TouchType::PC);
    manager->TryLogTutorialEvent("Dash", TouchType::PC);
    EXPECT_EQ(game->EventCount("QV_Tutorial_Dash"), 1);

    version = "1.3.0";
    // Forty days take the second launch past the 30-day limit: it sends DaysAfterInstall with
    // Count 40 and no QV_DAY_ event.
    clock->Advance(engine::TimeSpan::FromDays(40));
    Launch();
    manager->TryLogTutorialEvent("Dash", TouchType::PC);
    EXPECT_EQ(game->EventCount("QV_Tutorial_Dash"), 0) << "recorded on the device by the first launch";
    EXPECT_EQ(Sent("QV_Session_"), Names{"QV_Session_002"});
    EXPECT_EQ(game->EventCount("ReadyToTestOnReturn"), 1);
    EXPECT_EQ(game->EventCount("Install"), 0);
    const std::optional<EventData> update = game->EventData("Update");
    ASSERT_TRUE(update);
    EXPECT_EQ(update->Find("from")->AsText(), "1.2.0");
    EXPECT_EQ(update->Find("to")->AsText(), "1.3.0");
    const std::optional<EventData> days = game->EventData("DaysAfterInstall");
    ASSERT_TRUE(days) << "more than 30 days after the install";
    EXPECT_EQ(days->Find("Count")->AsInteger(), 40);
    EXPECT_TRUE(Sent("QV_DAY_").empty());
}

// The counter holds the number of the last session. A launch adds one and sends the result padded
// to three digits, so a stored 98 gives QV_Session_099 and leaves 99. At 100 it neither sends nor
// counts further.
TEST_F(FirebaseManagerTest, TheSessionNumberingStopsAtOneHundred) {
    struct Case {
        int counter;
        bool recorded;
        Names sent;
        int after;
    };
    const Case cases[] = {
        {98, false, {"QV_Session_099"}, 99},
        {99, false, {"QV_Session_100"}, 100},
        {100, false, {}, 100},
        // A number already recorded on the device is not sent again, yet the counter moves on.
        {4, true, {}, 5},
    };
    for (const Case& c : cases) {
        Launch(true, [&](GameWorld&) {
            // The cases share one device, so the marks and counter of the preceding launch are
            // wiped first. The mark for session 5 belongs to the case whose counter goes from 4 to
            // 5.
            engine::Prefs::DeleteAll();
            engine::Prefs::SetInt(FirebaseManager::SessionCountKey, c.counter);
            if (c.recorded) engine::Prefs::SetInt("QV_Session_005", 1);
            engine::Prefs::Save();
        });
        EXPECT_EQ(Sent("QV_Session_"), c.sent) << c.counter;
        EXPECT_EQ(engine::Prefs::GetInt(FirebaseManager::SessionCountKey), c.after) << c.counter;
    }
}

// Versions are compared part by part as numbers: 1.10 beats 1.9.9 because 10 is greater than 9,
// although as text it would sort lower. A required version with one part, five parts, an empty or
// non-numeric part, or a number too large for 32 bits causes no quit, and neither does an app
// version that is absent or unreadable.
TEST_F(FirebaseManagerTest, TheRequiredVersionQuitsAnOlderAppOnly) {
    struct Case {
        const char* required;
        std::optional<std::string> app;
        bool quits;
    };
    const Case cases[] = {
        {"1.2.1", "1.2", true},
        // A part one side lacks ranks below any number: 1.2 is older than 1.2.0.
        {"1.2.0", "1.2", true},
        {"1.2", "1.2.0", false},
        {"1.2", "1.2", false},
        {"1.10", "1.9.9", true},
        {"2.0.0.1", "2.0.0.0", true},
        {"not a version", "1.2", false},
        {"1.2.x", "1.0", false},
        {"3", "1.0", false},
        {"1.2.3.4.5", "1.0", false},
        {"1..2", "1.0", false},
        {"99999999999.0", "1.0", false},
        {"9.0", "beta", false},
        {"9.0", std::nullopt, false},
        {"0.0.0", "1.0.0", false},
    };
    for (const Case& c : cases) {
        Launch(false, [&](GameWorld&) { engine::Application::SetVersion(c.app); });
        manager->constant->MinSupportedVersion->SetAsString(c.required);
        manager->checkSupportedVersion();
        // No frame is stepped after the check, so the quit is only requested and the manager and
        // world still stand. The next case's launch brings a new world without the request.
        EXPECT_EQ(game->world.engine().isQuitRequested(), c.quits)
            << c.required << " against " << c.app.value_or("none");
        EXPECT_EQ(game->EventCount("MinSupportedVersion"), c.quits ? 1 : 0) << c.required;
        if (c.quits) {
            const std::optional<EventData> sent = game->EventData("MinSupportedVersion");
            EXPECT_EQ(sent->Find("MinSupportedVersion")->AsText(), c.required);
            EXPECT_EQ(sent->Find("CurrentVersion")->AsText(), *c.app);
        }
    }
}

TEST_F(FirebaseManagerTest, TheStartUpQuitsWhenTheRemoteConfigurationRequiresANewerApp) {
    version = "1.2";
    Launch(true, [](GameWorld& world) { world.scope.service->SetRemoteValues({{"MinSupportedVersion", "1.2.1"}}); });
    // The quit has destroyed the manager, so the configuration is read through the fixture's own
    // shared pointer.
    EXPECT_EQ(constant->MinSupportedVersion->AsString(), "1.2.1");
    EXPECT_EQ(game->EventCount("MinSupportedVersion"), 1);
    EXPECT_TRUE(game->world.engine().hasQuit());
}

TEST_F(FirebaseManagerTest, StageEventsGoOncePerDeviceForStagesUpToFifty) {
    Launch();
    manager->TryLogStageBegin(0);
    manager->TryLogStageBegin(51);
    manager->TryLogStageBegin(3);
    // Play time is the clock's distance from begin to finish: 75 seconds here, carried by both
    // FINISH and CLEAR.
    clock->Advance(engine::TimeSpan::FromSeconds(75));
    manager->TryLogStageFinish(3, true);
    // The repeat adds nothing, as the finish of stage 3 is already recorded. Stage 4 was never
    // begun, yet its finish is sent, with FAIL in place of CLEAR.
    manager->TryLogStageFinish(3, true);
    manager->TryLogStageFinish(4, false);
    EXPECT_EQ(Sent("QV_Stage_"), (Names{"QV_Stage_000_BEGIN", "QV_Stage_003_BEGIN", "QV_Stage_003_FINISH",
                                        "QV_Stage_003_CLEAR", "QV_Stage_004_FINISH", "QV_Stage_004_FAIL"}));
    const std::optional<EventData> finish = game->EventData("QV_Stage_003_FINISH");
    EXPECT_TRUE(finish->Find("isClear")->AsBool());
    EXPECT_EQ(finish->Find("playTime")->AsInteger(), 75);
    EXPECT_EQ(game->EventData("QV_Stage_003_CLEAR")->Find("playTime")->AsInteger(), 75);
}

TEST_F(FirebaseManagerTest, TutorialStepsBeforeTheServiceIsReadyAreDroppedAndCarryTheChosenControl) {
    Launch(false);
    manager->TryLogTutorialEvent("Start", TouchType::PC);
    EXPECT_TRUE(Sent("QV_Tutorial_").empty());
    EXPECT_FALSE(engine::Prefs::HasKey("QV_Tutorial_Start")) << "not recorded either";

    // This is still the same device: had the dropped step been recorded, Start would be absent
    // from this launch.
    Launch();
    manager->TryLogTutorialEvent("Start", TouchType::PC);
    manager->TryLogTutorialEvent("Choose", TouchType::DirectTwo);
    // The control given at Choose is remembered and wins over a later argument: Dash passes PC,
    // but its event says DirectTwo.
    manager->TryLogTutorialEvent("Dash", TouchType::PC);
    EXPECT_EQ(Sent("QV_Tutorial_"), (Names{"QV_Tutorial_Start", "QV_Tutorial_Choose", "QV_Tutorial_Dash"}));
    EXPECT_FALSE(game->EventData("QV_Tutorial_Start")->Contains("DashControl"));
    EXPECT_EQ(game->EventData("QV_Tutorial_Dash")->Find("DashControl")->AsText(), "DirectTwo");
}

TEST_F(FirebaseManagerTest, PlayCountsAndPlayMinutesBelongToTheInstallSession) {
    Launch();
    for (int play = 0; play < 101; ++play)
        manager->TryLogPlayCount(StageType::Weekly);
    EXPECT_EQ(game->EventCount("PlayStart"), 101);
    EXPECT_EQ(game->EventData("PlayStart")->Find("stageType")->AsText(), "Weekly");
    const Names counts = Sent("QV_PlayCount_");
    ASSERT_EQ(counts.size(), 100u) << "the 101st play sends PlayStart only";
    EXPECT_EQ(counts.front(), "QV_PlayCount_001");
    EXPECT_EQ(counts.back(), "QV_PlayCount_100");
    // This is two play minutes in frames, at 60 a second, plus two spare frames. The scripted
    // clock is not moved, so the minutes come from stepped frames.
    game->Step(static_cast<int>(FirebaseManager::PlayMinuteSeconds * 60.0f * 2) + 2);
    EXPECT_EQ(Sent("QV_PlayMinute_"), (Names{"QV_PlayMinute_001", "QV_PlayMinute_002"}));

    // The second launch is no longer the install session: PlayStart is still sent, but the
    // numbered counts and minutes are not, even after a full play minute.
    Launch();
    manager->TryLogPlayCount(StageType::CampaignStage);
    game->Step(static_cast<int>(FirebaseManager::PlayMinuteSeconds * 60.0f) + 2);
    EXPECT_EQ(game->EventCount("PlayStart"), 1);
    EXPECT_TRUE(Sent("QV_PlayCount_").empty());
    EXPECT_TRUE(Sent("QV_PlayMinute_").empty());
}

TEST_F(FirebaseManagerTest, WithoutAnInstallDateTheDayEventCarriesMinusOne) {
    // Without the start-up, no install date is stored on this new device. The -1 is padded to
    // three digits after its sign, giving -001.
    Launch(false);
    manager->TryLogDayEvent();
    EXPECT_EQ(Sent("QV_DAY_"), Names{"QV_DAY_-001"});
    EXPECT_EQ(game->EventData("QV_DAY_-001")->Find("DaysAfterInstall")->AsInteger(), -1);
}

TEST_F(FirebaseManagerTest, OnlyTheFirstMoveToTheBackgroundAfterAReadyStartUpIsReported) {
    Launch(false);
    game->world.engine().SetPaused(true);
    game->Step();
    game->world.engine().SetPaused(false);
    game->Step();
    EXPECT_EQ(game->EventCount("QV_EXIT_APP"), 0) << "the service was not ready";

    // Two pauses and a quit give three occasions to report, and the count stays at one. The
    // unreported pause of the first launch has not used it up.
    Launch();
    for (int pause = 0; pause < 2; ++pause) {
        game->world.engine().SetPaused(true);
        game->Step();
        game->world.engine().SetPaused(false);
        game->Step();
    }
    game->world.engine().Quit();
    game->Step();
    EXPECT_EQ(game->EventCount("QV_EXIT_APP"), 1);
}

TEST_F(FirebaseManagerTest, EventsFromOtherThreadsCarryTheSessionCount) {
    Launch();
    Launch();
    // The event is sent off the main thread and must still get the default parameters. Its count
    // of 2 comes from the two launches above. The log is read only once the task has completed.
    engine::Task<void> sent = engine::ThreadPool::Run([] { KesUtil::Analytics::Analytics::Event("FromWorker"); });
    ASSERT_TRUE(game->StepUntil([&] { return sent.IsCompleted(); }, 1000));
    const std::optional<EventData> data = game->EventData("FromWorker");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Find("Session")->AsInteger(), 2);
    EXPECT_TRUE(data->Contains("RealtimeSinceStartup"));
}

TEST_F(FirebaseManagerTest, TheSessionClockCountsWholeSecondsSinceTheManagerWasMade) {
    Launch(false);
    EXPECT_EQ(manager->SessionTime(), 0);
    // 2500 milliseconds give 2, as the started second is cut off and not rounded up.
    clock->Advance(engine::TimeSpan::FromMilliseconds(2500));
    EXPECT_EQ(manager->SessionTime(), 2);
    EXPECT_EQ(UiAnalytics::Current()->SessionTime(), 2) << "the UI base's binding reads the same clock";
}

TEST_F(FirebaseManagerTest, TheUiBaseAndTheRequestLayerReportThroughTheFrontWithTheSessionClock) {
    Launch(false);
    clock->Advance(engine::TimeSpan::FromSeconds(7));
    UiAnalytics::SendWithSessionTime("LoadSceneStart_MainScene");
    EXPECT_EQ(game->EventData("LoadSceneStart_MainScene")->Find("sessionTime")->AsInteger(), 7);
    auto* binding = dynamic_cast<GameAnalytics*>(UiAnalytics::Current());
    ASSERT_NE(binding, nullptr);
    // The three numbers in braces arrive as sessionTime, statusCode and attempt, in that order.
    static_cast<NetWorkAnalytics*>(binding)->Event("Server_Get_Moneys_Fail", {binding->SessionTime(), 404, 3}, 1);
    const std::optional<EventData> fail = game->EventData("Server_Get_Moneys_Fail");
    ASSERT_TRUE(fail);
    EXPECT_EQ(fail->Find("sessionTime")->AsInteger(), 7);
    EXPECT_EQ(fail->Find("statusCode")->AsInteger(), 404);
    EXPECT_EQ(fail->Find("attempt")->AsInteger(), 3);

    // The binding is checked only after another frame, which lets the destruction take place. The
    // fixture's pointer is cleared because it would dangle from then on.
    engine::Destroy(manager->gameObject());
    manager = nullptr;
    game->Step();
    EXPECT_EQ(UiAnalytics::Current(), nullptr) << "the binding goes with its manager";
}

TEST_F(FirebaseManagerTest, CustomExceptionsAndDirectEventsGoStraightToTheService) {
    Launch(false);
    manager->ReportCustomException("not ready");
    EXPECT_TRUE(game->scope.service->Exceptions().empty());
    Launch();
    // Once the service is ready, a report reaches it in two forms: an exception with the bare
    // message and a log line with a prefix.
    manager->ReportCustomException("a slot went missing");
    const auto exceptions = game->scope.service->Exceptions();
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0].second, "a slot went missing");
    const auto logs = game->scope.service->Logs();
    EXPECT_NE(std::find(logs.begin(), logs.end(), "❗ Custom Exception: a slot went missing"), logs.end());

    // This call bypasses the analytics front, so the test reads the service's own event list, and
    // the default parameters are not added.
    FirebaseFunc::SetAnalytics("Direct");
    const auto sent = game->scope.service->Events();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().name, "Direct");
    EXPECT_FALSE(sent.back().parameters) << "no default parameters";
}

} // namespace
} // namespace network::test::network_FirebaseManagerTest
