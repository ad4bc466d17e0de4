// The game and the game server as programs: their help, their answer to bad arguments, the game
// without a display, and where their logs go.
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace app_ProgramsTest {

namespace {

using engine::test::ProgramResult;
using engine::test::RunProgram;

const std::string Game = std::string(GAME_BUILD_DIR) + "/game";
const std::string Server = std::string(GAME_BUILD_DIR) + "/gameserver";

// No display of any kind, no sound device, and the game's files in `folder`. SDL's video drivers,
// loaded and let go while it looks for a display, keep memory that the leak check would report.
std::map<std::string, std::optional<std::string>> NoDisplay(const std::filesystem::path& folder) {
    return {{"DISPLAY", std::nullopt},    {"WAYLAND_DISPLAY", std::nullopt},        {"SDL_VIDEODRIVER", std::nullopt},
            {"SDL_AUDIODRIVER", "dummy"}, {"GAME_PERSISTENT_DIR", folder.string()}, {"ASAN_OPTIONS", "detect_leaks=0"}};
}

std::string Text(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The server started on `data` with its standard output in the file `banner`; -1 when it cannot start.
pid_t StartServer(const std::string& data, const std::filesystem::path& banner) {
    pid_t pid = -1;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, banner.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> arguments{Server, "--port", "0", "--data", data};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// Waits up to 10 s for the server's "listening on" line.
bool AwaitListening(const std::filesystem::path& banner) {
    for (int i = 0; i < 200; ++i) {
        if (Text(banner).find("listening on") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Ends the server with `signal`; true when it exited with status 0.
bool Stop(pid_t pid, int signal) {
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class ProgramsTest : public ::testing::Test {
protected:
    ProgramsTest() {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("programs_" + std::to_string(random()));
        std::filesystem::create_directories(folder);
    }
    ~ProgramsTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
};

TEST_F(ProgramsTest, HelpListsEveryOptionOnALineOfItsOwnAndEndsWithStatusZero) {
    struct Case {
        std::string program;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {Game,
         {"--headless", "--frames N", "--screenshot FILE", "--scene NAME", "--server-url URL", "--verbose", "--help"}},
        {Server,
         {"--host ADDRESS", "--port N", "--data FOLDER", "--tables FOLDER", "--status N", "--version TEXT",
          "--patch FOLDER", "--log-requests", "--verbose", "--help"}},
    };
    for (const Case& c : cases) {
        const ProgramResult run = RunProgram({c.program, "--help"}, NoDisplay(folder));
        EXPECT_EQ(run.status, 0) << c.program << run.err;
        EXPECT_EQ(run.err, "") << c.program;
        for (const std::string& option : c.options)
            EXPECT_NE(run.out.find("\n  " + option + "  "), std::string::npos) << c.program << " " << option << "\n"
                                                                               << run.out;
    }
}

TEST_F(ProgramsTest, BadArgumentsAreNamedAndEndWithStatusTwo) {
    struct Case {
        std::vector<std::string> arguments;
        std::string named;
    };
    const Case cases[] = {
        {{Game, "--fullscreen"}, "'--fullscreen'"},
        {{Game, "--frames", "many"}, "'many'"},
        {{Game, "--server-url", "ftp://example"}, "'ftp://example'"},
        {{Game, "--scene"}, "--scene needs a value"},
        {{Server, "--port", "70000"}, "'70000'"},
        {{Server, "--status", "3"}, "'3'"},
        {{Server, "--bogus"}, "'--bogus'"},
    };
    for (const Case& c : cases) {
        const ProgramResult run = RunProgram(c.arguments, NoDisplay(folder));
        EXPECT_EQ(run.status, 2) << c.named << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
}

TEST_F(ProgramsTest, GameWithoutADisplayStopsAtOnceWithAClearMessage) {
    // No display at all, and SDL's drivers that show nothing anyone could see.
    for (const char* driver : {"", "dummy", "offscreen"}) {
        auto environment = NoDisplay(folder);
        if (*driver) environment["SDL_VIDEODRIVER"] = driver;
        const auto start = std::chrono::steady_clock::now();
        const ProgramResult run = RunProgram({Game, "--frames", "600"}, environment);
        EXPECT_EQ(run.status, 1) << driver << run.err;
        EXPECT_NE(run.err.find("no display found"), std::string::npos) << driver << run.err;
        EXPECT_NE(run.err.find("xvfb-run ./scripts/play"), std::string::npos) << driver << run.err;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8)) << driver;
    }
}

TEST_F(ProgramsTest, HeadlessGameLogsEverythingToItsFileAndOnlyProblemsToTheTerminal) {
    const ProgramResult quiet = RunProgram({Game, "--headless", "--frames", "60"}, NoDisplay(folder));
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err.find("[Log]"), std::string::npos) << quiet.err;
    const std::string log = Text(folder / "game.log");
    EXPECT_NE(log.find("[Log] Squad Battle starts in the scene "), std::string::npos) << log;

    const ProgramResult verbose = RunProgram({Game, "--headless", "--frames", "60", "--verbose"}, NoDisplay(folder));
    EXPECT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("[Log] Squad Battle starts in the scene "), std::string::npos) << verbose.err;
}

TEST_F(ProgramsTest, ServerLogsToItsDataFolder) {
    const std::filesystem::path banner = folder / "banner";
    const pid_t pid = StartServer((folder / "server").string(), banner);
    ASSERT_GT(pid, 0);
    AwaitListening(banner);
    EXPECT_TRUE(Stop(pid, SIGTERM));
    EXPECT_EQ(Text(banner).rfind("listening on http://127.0.0.1:", 0), 0u) << Text(banner);
    const std::string log = Text(folder / "server" / "gameserver.log");
    EXPECT_NE(log.find("[Log] The game server listens on http://127.0.0.1:"), std::string::npos) << log;
    EXPECT_NE(log.find("[Log] The game server stops"), std::string::npos) << log;
}

// A first start killed at any moment (while the tables load, the database is written and made
// lasting, the listener opens) leaves no database or a whole one: the next start on the same
// folder listens.
TEST_F(ProgramsTest, AFirstStartKilledAtAnyMomentLeavesADataFolderTheNextStartOpens) {
    const std::filesystem::path banner = folder / "banner";
    for (const int delayMs : {0, 1, 2, 4, 8, 16, 32, 64, 128, 256}) {
        const std::string data = (folder / ("killed-after-" + std::to_string(delayMs))).string();
        const pid_t killed = StartServer(data, banner);
        ASSERT_GT(killed, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        Stop(killed, SIGKILL);

        const pid_t next = StartServer(data, banner);
        ASSERT_GT(next, 0);
        EXPECT_TRUE(AwaitListening(banner)) << "killed after " << delayMs << " ms: " << Text(data + "/gameserver.log");
        EXPECT_TRUE(Stop(next, SIGTERM)) << "killed after " << delayMs << " ms";
    }
}

} // namespace

} // namespace app_ProgramsTest
