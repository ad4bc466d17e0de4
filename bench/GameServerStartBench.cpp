// The game server's start against a fresh data folder: the database alone (schema created and
// made lasting on disk), the whole server up to listening (tables loaded, database, HTTP
// listener), and the server program itself against the process floor. Each run gets a new empty
// folder, as a first start does.

#include <benchmark/benchmark.h>

#include "engine/core/Debug.h"
#include "gameserver/Database.h"
#include "gameserver/GameServer.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::optional<std::filesystem::path> FreshFolder() {
    std::string folder = (std::filesystem::temp_directory_path() / "gameserver-start-XXXXXX").string();
    if (!mkdtemp(folder.data())) return std::nullopt;
    return std::filesystem::path(folder);
}

template <typename Start> void RunFresh(benchmark::State& state, Start start) {
    engine::Debug::SetEcho(false);
    for (auto _ : state) {
        state.PauseTiming();
        const std::optional<std::filesystem::path> folder = FreshFolder();
        if (!folder) {
            state.SkipWithError("no temporary folder");
            return;
        }
        state.ResumeTiming();
        start(*folder);
        state.PauseTiming();
        std::filesystem::remove_all(*folder);
        state.ResumeTiming();
    }
}

void BM_FreshDatabase(benchmark::State& state) {
    RunFresh(state, [](const std::filesystem::path& folder) { gameserver::Database database(folder / "game.db"); });
}
BENCHMARK(BM_FreshDatabase)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GameServerStart(benchmark::State& state) {
    RunFresh(state, [](const std::filesystem::path& folder) {
        gameserver::GameServerOptions options;
        options.port = 0;
        options.dataFolder = folder / "data";
        gameserver::GameServer server(options);
        benchmark::DoNotOptimize(server.BaseUrl());
    });
}
BENCHMARK(BM_GameServerStart)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One start of a program: from the spawn until its "listening on" line is read (wall), and the
// processor time of its whole run (user and system, read when it has been ended).
struct ProgramStart {
    double wallMs = 0;
    double cpuMs = 0;
};

// Starts `program --port 0 --data <fresh folder>/data` and ends it with SIGTERM once it prints its
// line. The folder is made before the clock starts and removed after it stops, the same for every
// program; none when the program cannot be started or ends without the line.
std::optional<ProgramStart> StartProgram(const std::string& program) {
    const std::optional<std::filesystem::path> folder = FreshFolder();
    if (!folder) return std::nullopt;
    const std::string data = (*folder / "data").string();
    int out[2];
    if (pipe(out) != 0) {
        std::filesystem::remove_all(*folder);
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words{program, "--port", "0", "--data", data};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const auto begin = std::chrono::steady_clock::now();
    pid_t child = 0;
    const bool spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    close(out[1]);
    posix_spawn_file_actions_destroy(&actions);
    std::string said;
    bool listening = false;
    char buffer[256];
    ssize_t got = 0;
    while (spawned && !listening && said.size() < 4096 && (got = read(out[0], buffer, sizeof buffer)) > 0) {
        said.append(buffer, static_cast<std::size_t>(got));
        listening = said.find("listening on") != std::string::npos;
    }
    const auto end = std::chrono::steady_clock::now();
    close(out[0]);

    ProgramStart start;
    if (spawned) {
        kill(child, SIGTERM);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
        start.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    }
    std::error_code ignored;
    std::filesystem::remove_all(*folder, ignored);
    if (!listening) return std::nullopt;
    start.wallMs = std::chrono::duration<double, std::milli>(end - begin).count();
    return start;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The server program (GAMESERVER_PROGRAM names another build's, to set two side by side) against
// the process floor (bench/floor), started in turn by the same code on the same folder work. The
// time is the server's start; the counters are the medians of both and their ratio, and the
// processor time of the server's whole run.
void BM_GameServerProgramOverFloor(benchmark::State& state) {
    const char* other = std::getenv("GAMESERVER_PROGRAM");
    const std::string server = other ? other : GAME_BUILD_DIR "/gameserver";
    const std::string floor = GAME_BUILD_DIR "/process_floor";
    std::vector<double> floorMs, serverMs, serverCpuMs;
    for (auto _ : state) {
        const std::optional<ProgramStart> least = StartProgram(floor);
        const std::optional<ProgramStart> started = StartProgram(server);
        if (!least || !started) {
            state.SkipWithError(("cannot start " + (least ? server : floor)).c_str());
            return;
        }
        floorMs.push_back(least->wallMs);
        serverMs.push_back(started->wallMs);
        serverCpuMs.push_back(started->cpuMs);
        state.SetIterationTime(started->wallMs / 1e3);
    }
    state.counters["floor_ms"] = Median(floorMs);
    state.counters["server_ms"] = Median(serverMs);
    state.counters["server_over_floor"] = Median(serverMs) / Median(floorMs);
    state.counters["server_cpu_ms"] = Median(serverCpuMs);
}
BENCHMARK(BM_GameServerProgramOverFloor)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
