// The game program's lobby in a window of its own under a virtual X display (Xvfb, a bare X server
// of 1920 x 1080), left alone: nothing moving, no input. A guest first plays the campaign's first
// battle headless against the local game server, so that the program, started on that device, goes
// straight to the lobby; once it is there and the overlay has faded, the program's CPU time (user and
// system, all its threads, as the kernel counts it for the child) is read over 10 s of wall time.
// The program is the one built beside this benchmark, or the one IDLE_WINDOW_GAME names (to measure
// another build on the same machine in the same way).
#include "gameserver/GameWindow.h"
#include "gameserver/LobbyTutorialsDone.h"
#include "network/GameWorld.h"

#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "gameserver/GameServer.h"
#include "network/NetWorkManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using gameserver::test::Child;

constexpr auto Settling = 5s;  // the overlay's fade and the lobby's first requests
constexpr auto Measured = 10s; // the idle time measured

// User plus system CPU seconds of the process and all its threads so far.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool Contains(const std::filesystem::path& file, const std::string& needle) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str().find(needle) != std::string::npos;
}

// The guest's first run, headless: the login takes it into the campaign battle, which clears stage 0.
bool PlayTheFirstBattle(const std::filesystem::path& device, const gameserver::GameServer& server) {
    network::test::GameWorld game([](float) { std::this_thread::sleep_for(500us); });
    engine::Application::SetPersistentDataPath(device.string());
    engine::Prefs::UseFile(device / "prefs.json");
    NetWorkManager::Settings() = NetWorkSettings();
    NetWorkManager::Settings().SetBaseUrl(server.BaseUrl());
    NetWorkManager::Instance().Clear();
    engine::SceneManager::LoadScene(FirstScene);
    const auto idle = [] { return NetWorkManager::Instance().currentLoadCountIsZero(); };
    if (!game.ArriveIn("InGameScene", 3000) || !game.StepUntil(idle, 2000)) return false;
    UserData::Instance().SaveUserData(NetWorkURLType::POST_ClearMainStageInfo);
    gameserver::test::ReportLobbyTutorialsDone();
    return game.StepUntil(idle, 2000);
}

void BM_IdleLobbyWindow(benchmark::State& state) {
    if (!gameserver::test::Installed("Xvfb")) {
        state.SkipWithError("needs Xvfb (scripts/setup installs it)");
        return;
    }
    const char* other = std::getenv("IDLE_WINDOW_GAME");
    const std::string program = other && *other ? other : std::string(GAME_BUILD_DIR) + "/game";
    const std::filesystem::path device = gameserver::test::TemporaryFolder("device");
    const std::filesystem::path serverData = gameserver::test::TemporaryFolder("server");
    {
        gameserver::GameServerOptions options;
        options.port = 0;
        options.dataFolder = serverData;
        gameserver::GameServer server(options);
        if (!PlayTheFirstBattle(device, server)) {
            state.SkipWithError("the first battle did not end in the lobby's way");
            return;
        }
        int display = 90;
        while (display < 140 &&
               std::filesystem::exists(std::filesystem::path("/tmp") / (".X" + std::to_string(display) + "-lock")))
            ++display;
        const std::string name = ":" + std::to_string(display);
        Child xvfb({"Xvfb", name, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"}, {}, device / "xvfb.log");
        const std::filesystem::path socket = std::filesystem::path("/tmp/.X11-unix") / ("X" + name.substr(1));
        for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(100ms);
        for (auto _ : state) {
            Child game({program, "--server-url", server.BaseUrl()},
                       {"DISPLAY=" + name, "GAME_PERSISTENT_DIR=" + device.string(), "SDL_AUDIODRIVER=dummy"},
                       device / "terminal.log");
            const auto start = std::chrono::steady_clock::now();
            while (!Contains(device / "ServiceLog.jsonl", "\"LoadSceneComplete_MainScene\"") && game.running() &&
                   std::chrono::steady_clock::now() - start < 120s)
                std::this_thread::sleep_for(200ms);
            if (!game.running() || !Contains(device / "ServiceLog.jsonl", "\"LoadSceneComplete_MainScene\"")) {
                state.SkipWithError("the program did not reach the lobby");
                break;
            }
            std::this_thread::sleep_for(Settling);
            const double before = CpuSeconds(game.id());
            const auto from = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(Measured);
            const double cpu = CpuSeconds(game.id()) - before;
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
            state.SetIterationTime(wall);
            state.counters["cpu_s"] = cpu;
            state.counters["core_percent"] = 100.0 * cpu / wall;
        }
    }
    NetWorkManager::Settings() = NetWorkSettings();
    std::error_code ignored;
    std::filesystem::remove_all(device, ignored);
    std::filesystem::remove_all(serverData, ignored);
}
BENCHMARK(BM_IdleLobbyWindow)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
