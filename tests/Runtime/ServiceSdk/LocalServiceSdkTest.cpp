/*
 * Runs the local service against a temporary folder and a loopback HTTP server, and checks what it
 * writes to its JSON-lines log and which remote values it hands out. Reports are read back from
 * the log file, parsed or as raw text. Asynchronous calls go through Finished, which waits until
 * the worker has completed the task. Values come in layers: the defaults lie under the shipped
 * file, and the shipped file lies under an HTTP reply.
 */
#include "Runtime/ServiceSdk/LocalServiceSdk.h"

#include "Runtime/ServiceSdk/SecretFilter.h"
#include "Runtime/ServiceSdk/ServiceSdkError.h"
#include "engine/core/Debug.h"
#include "engine/formats/Json.h"
#include "engine/io/Application.h"
#include "engine/tasks/OperationCanceledException.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace Runtime_ServiceSdk_LocalServiceSdkTest {

using namespace KesUtil::ServiceSdk;

namespace {

// The echo switch and the secret list are shared by the whole process, so the destructor resets
// both; a secret left behind would alter the log text of later tests.
class LocalServiceSdkTest : public testing::Test {
protected:
    LocalServiceSdkTest() { engine::Debug::SetEcho(false); }
    ~LocalServiceSdkTest() override {
        engine::Debug::SetEcho(true);
        SecretFilter::Clear();
    }

    std::shared_ptr<LocalServiceSdk> Make(LocalServiceSettings settings = {}) {
        return std::make_shared<LocalServiceSdk>(std::move(settings));
    }
    std::filesystem::path WriteValues(const std::string& text) {
        std::filesystem::path file = world.persistentPath() / "remote.json";
        std::ofstream(file) << text;
        return file;
    }
    std::vector<nlohmann::json> Lines(const LocalServiceSdk& service) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(service.EventLog().File());
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // The raw text lets a test search the whole file, including places where a parsed lookup would
    // not look.
    std::string FileText(const LocalServiceSdk& service) {
        std::ifstream in(service.EventLog().File());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The task's end, waited for on this thread: the service completes it on a worker.
    template <class T> engine::Task<T> Finished(engine::Task<T> task) {
        // Waits up to 2000 times 5 ms, about 10 seconds. A task still running then fails the test,
        // but is returned all the same.
        for (int i = 0; i < 2000 && !task.IsCompleted(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(task.IsCompleted());
        return task;
    }

    engine::test::TestWorld world;
};

} // namespace

TEST_F(LocalServiceSdkTest, EverythingReportedBecomesOneJsonLine) {
    auto service = Make();
    service->LogEvent("Plain");
    service->LogEvent("Typed", {{"count", std::int64_t{5}}, {"ratio", 1.5}, {"name", std::string("a")}});
    service->SetUserProperty("Tier", "gold");
    service->SetUserId("u-1");
    service->SetCrashUserId("u-1");
    service->SetCustomKey("Stage", "3");
    service->Log("a log line");
    service->LogException("std::runtime_error", "caught");

    auto lines = Lines(*service);
    // Eight calls give seven lines: setting the same id for the user and for crashes leaves a
    // single userId line.
    ASSERT_EQ(lines.size(), 7u);
    const char* types[] = {"event", "event", "userProperty", "userId", "customKey", "log", "nonFatal"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["type"], types[i]) << i;
        EXPECT_TRUE(lines[i]["time"].is_string());
    }
    EXPECT_EQ(lines[1]["parameters"], (nlohmann::json{{"count", 5}, {"ratio", 1.5}, {"name", "a"}}));
    EXPECT_EQ(lines[5]["line"], "a log line");
    EXPECT_EQ(lines[6]["message"], "caught");
    // The exception line repeats the user id and custom keys set earlier, so it can be understood
    // without the lines before it.
    EXPECT_EQ(lines[6]["userId"], "u-1");
    EXPECT_EQ(lines[6]["keys"], (nlohmann::json{{"Stage", "3"}}));
    EXPECT_EQ(service->EventLog().File(),
              std::filesystem::path(engine::Application::persistentDataPath()) / "ServiceLog.jsonl");
}

TEST_F(LocalServiceSdkTest, CollectionSwitchesAndSecretsDecideWhatIsWritten) {
    auto service = Make();
    // Has to be registered before the writes below, as the filter works on what is being written.
    SecretFilter::Add("secret-token-1");
    service->SetAnalyticsCollectionEnabled(false);
    service->LogEvent("Dropped");
    service->SetCrashCollectionEnabled(false);
    service->Log("dropped line");
    // Switching collection on again does not bring back what was reported while it was off; the
    // count of two lines at the end shows that.
    service->SetAnalyticsCollectionEnabled(true);
    service->SetCrashCollectionEnabled(true);
    service->LogEvent("Kept", {{"header", std::string("Bearer secret-token-1")}});
    service->Log("token secret-token-1 in a line");

    std::string text = FileText(*service);
    EXPECT_EQ(text.find("Dropped"), std::string::npos);
    EXPECT_EQ(text.find("dropped line"), std::string::npos);
    EXPECT_EQ(text.find("secret-token-1"), std::string::npos);
    // Only the secret itself is replaced, and the text around it stays.
    EXPECT_NE(text.find("Bearer [secret]"), std::string::npos);
    EXPECT_EQ(Lines(*service).size(), 2u);
}

TEST_F(LocalServiceSdkTest, TheDependencyCheckNeedsAWritableLog) {
    // The service is a temporary that lives until the end of the full expression, so it outlasts
    // the wait inside Finished.
    EXPECT_EQ(Finished(Make()->CheckAndFixDependenciesAsync()).Result(), DependencyStatus::Available);
    std::ofstream(world.persistentPath() / "plain") << "not a folder";
    LocalServiceSettings blocked;
    // The log's folder would be "plain", which is a file here, so the log cannot be opened.
    blocked.logFileName = "plain/ServiceLog.jsonl";
    EXPECT_EQ(Finished(Make(blocked)->CheckAndFixDependenciesAsync()).Result(),
              DependencyStatus::UnavailablePermission);
}

TEST_F(LocalServiceSdkTest, RemoteValuesComeFromTheShippedFileOverTheDefaults) {
    LocalServiceSettings settings;
    // The array under "bad" has no text form; the other entries cover one simple JSON type each.
    settings.remoteValuesFile = WriteValues(R"({"a": "x", "n": 3, "f": 0.5, "b": true, "bad": [1]})").string();
    auto service = Make(settings);
    Finished(service->SetDefaultsAsync({{"a", std::string("d")}, {"z", 7}, {"g", 0.25f}, {"h", false}}));
    // Defaults can be read before a fetch, and each type is handed out as text: 0.25f as "0.25",
    // false as "false". An unknown key gives an empty string.
    EXPECT_EQ(service->GetValue("a"), "d");
    EXPECT_EQ(service->GetValue("z"), "7");
    EXPECT_EQ(service->GetValue("g"), "0.25");
    EXPECT_EQ(service->GetValue("h"), "false");
    EXPECT_EQ(service->GetValue("missing"), "");
    EXPECT_EQ(service->Info().lastFetchStatus, LastFetchStatus::Pending);

    // Made before the fetch, because the error about the bad entry is logged while the file is
    // read.
    engine::LogCapture log;
    EXPECT_TRUE(Finished(service->FetchAndActivateAsync()).Result());
    EXPECT_EQ(service->GetValue("a"), "x");
    EXPECT_EQ(service->GetValue("n"), "3");
    EXPECT_EQ(service->GetValue("f"), "0.5");
    EXPECT_EQ(service->GetValue("b"), "true");
    // One unusable entry is reported and left out without failing the fetch, so the rest of the
    // file still takes effect.
    EXPECT_EQ(service->GetValue("bad"), "");
    EXPECT_EQ(service->GetValue("z"), "7");
    EXPECT_EQ(log.Count(engine::LogType::Error, "remote value bad of " + settings.remoteValuesFile), 1);
    EXPECT_EQ(service->Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_FALSE(Finished(service->FetchAndActivateAsync()).Result()) << "nothing new to activate";
}

TEST_F(LocalServiceSdkTest, TheShippedFileHoldsTheGamesEightKeys) {
    auto service = Make();
    // Result() throws if the fetch failed, so a shipped file that cannot be used shows here and
    // not as eight wrong values.
    Finished(service->FetchAndActivateAsync()).Result();
    // These pairs mirror the shipped file, so a change of a value there has to be made here as
    // well.
    const std::pair<const char*, const char*> expected[] = {{"ab_group", "None"},
                                                            {"MinSupportedVersion", "0.0.0"},
                                                            {"ShouldDownSound", "true"},
                                                            {"ShouldTutorialFirst", "false"},
                                                            {"ShowContentUnlock", "false"},
                                                            {"ShowResetOnLogin", "false"},
                                                            {"ShowPreviewVersion", "false"},
                                                            {"ShowSoftTestVersion", "1"}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(service->GetValue(key), value) << key;
}

TEST_F(LocalServiceSdkTest, AFetchOverHttpWinsOverTheShippedValuesOrFailsByItsEnd) {
    engine::test::LoopbackHttpServer server;
    using Reply = engine::test::LoopbackHttpServer::Reply;
    using Behaviour = engine::test::LoopbackHttpServer::Behaviour;
    // The three ways a fetch task can end. A time-out is a cancellation and carries no error code,
    // hence the 0 in its case.
    enum class End { Success, Error, Canceled };
    struct Case {
        const char* name;
        Reply reply;
        End end;
        int code;
        FetchFailureReason reason;
    };
    const Case cases[] = {
        {"ok", {200, {}, R"({"a": "remote"})"}, End::Success, 0, FetchFailureReason::None},
        {"server error", {500, {}, "oops"}, End::Error, LocalServiceSdk::ServerError, FetchFailureReason::Error},
        {"throttled", {429, {}, ""}, End::Error, LocalServiceSdk::Throttled, FetchFailureReason::Throttled},
        {"not json", {200, {}, "<html>"}, End::Error, LocalServiceSdk::InvalidValues, FetchFailureReason::Error},
        {"silent", {200, {}, "", 0, Behaviour::NeverAnswer}, End::Canceled, 0, FetchFailureReason::Error},
        {"closed",
         {200, {}, "", 0, Behaviour::CloseEarly},
         End::Error,
         LocalServiceSdk::NetworkError,
         FetchFailureReason::Error},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A path for each case keeps its scripted reply apart from the others on the shared
        // server.
        std::string path = "/config" + std::to_string(index++);
        server.Script(path, c.reply);
        LocalServiceSettings settings;
        // Both keys are shipped, but the good reply holds only "a": this shows that the reply
        // overrides key by key and does not replace the whole set.
        settings.remoteValuesFile = WriteValues(R"({"a": "shipped", "b": "shipped"})").string();
        settings.remoteConfigUrl = server.Url(path);
        // Ends the silent case quickly; the other cases get an answer or a closed connection
        // before it matters.
        settings.fetchTimeoutMs = 300;
        auto service = Make(settings);
        engine::Task<bool> fetch = Finished(service->FetchAndActivateAsync());
        switch (c.end) {
        case End::Success:
            EXPECT_TRUE(fetch.IsSucceeded());
            EXPECT_EQ(service->GetValue("a"), "remote");
            EXPECT_EQ(service->GetValue("b"), "shipped");
            break;
        case End::Error:
            EXPECT_TRUE(fetch.IsFaulted());
            try {
                // Rethrows the error stored in the task, which is how its code and message, with
                // the URL in it, can be checked.
                fetch.Result();
            } catch (const ServiceSdkError& error) {
                EXPECT_EQ(error.ErrorCode, c.code);
                EXPECT_NE(std::string(error.what()).find(settings.remoteConfigUrl), std::string::npos) << error.what();
            }
            // The shipped "a" is not handed out either: a failed download leaves the whole fetch
            // without effect.
            EXPECT_EQ(service->GetValue("a"), "") << "nothing was activated";
            break;
        case End::Canceled:
            EXPECT_TRUE(fetch.IsCanceled());
            break;
        }
        // A canceled fetch counts as a failure too, with the general reason Error.
        EXPECT_EQ(service->Info().lastFetchStatus,
                  c.end == End::Success ? LastFetchStatus::Success : LastFetchStatus::Failure);
        EXPECT_EQ(service->Info().lastFetchFailureReason, c.reason);
    }
}

TEST_F(LocalServiceSdkTest, AnUncaughtExceptionIsReportedAsFatalWhenAskedTo) {
    // This style starts the test program anew for the dying run instead of only forking, which
    // suits a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The dying run is a new run of this test, with a folder of its own: the log is at a fixed place.
    LocalServiceSettings settings;
    settings.logFileName = (std::filesystem::path(::testing::TempDir()) / "FatalReport.jsonl").string();
    // Clears what an earlier run left. The dying run passes here as well, so the file read at the
    // end starts with that run's own lines.
    std::filesystem::remove(settings.logFileName);
    auto service = Make(settings);
    // Runs in both processes; the dying one needs the key in its own memory to put it into the
    // fatal line.
    service->SetCustomKey("Stage", "7");
    EXPECT_DEATH(
        {
            service->SetReportUncaughtExceptionsAsFatal(true);
            try {
                throw std::runtime_error("boom");
            } catch (...) {
                // Called inside the handler, while the exception is still current, so its type and
                // message can still be found as the process ends.
                std::terminate();
            }
        },
        "");
    auto lines = Lines(*service);
    // Stops the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    // The fatal report has to be the last line, written before the process is gone.
    EXPECT_EQ(lines.back()["type"], "fatal");
    EXPECT_EQ(lines.back()["exception"], "std::runtime_error");
    EXPECT_EQ(lines.back()["message"], "boom");
    EXPECT_EQ(lines.back()["keys"], (nlohmann::json{{"Stage", "7"}}));
}

} // namespace Runtime_ServiceSdk_LocalServiceSdkTest
