// The game server's start against a fresh data folder: the database alone (schema created and
// made lasting on disk), and the whole server up to listening (tables loaded, database, HTTP
// listener). Each run gets a new empty folder, as a first start does.

#include <benchmark/benchmark.h>

#include "engine/core/Debug.h"
#include "gameserver/Database.h"
#include "gameserver/GameServer.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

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

} // namespace
