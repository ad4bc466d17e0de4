// A new guest's whole login against the local game server on loopback, through the game's own
// server client: the status, the guest login and both download waves (with the requests a player
// who has not played the first tutorial adds), each followed by a wait for an idle queue. The
// engine steps headless frames as fast as it can; the queue still sends one request at a time.

#include <benchmark/benchmark.h>

#include "engine/core/Debug.h"
#include "gameserver/GameServer.h"
// The client session of the server tests (tests/gameserver).
#include "gameserver/ClientSession.h"

#include <cstdlib>
#include <filesystem>

namespace {

void BM_GuestLoginWaves(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    std::string folder = (std::filesystem::temp_directory_path() / "gameserver-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    gameserver::GameServerOptions options;
    options.port = 0;
    options.dataFolder = folder;
    std::int64_t requests = 0;
    std::int64_t serverMicroseconds = 0;
    {
        gameserver::GameServer server(options);
        for (auto _ : state) {
            state.PauseTiming();
            {
                auto session = std::make_unique<gameserver::test::ClientSession>(server.BaseUrl());
                const gameserver::GameServer::Statistics before = server.Stats();
                state.ResumeTiming();
                if (!session->GuestLogin()) state.SkipWithError("the login did not finish");
                state.PauseTiming();
                const gameserver::GameServer::Statistics after = server.Stats();
                requests += after.requests - before.requests;
                serverMicroseconds += after.handlingMicroseconds - before.handlingMicroseconds;
                if (session->overlay->errorMessages != 0) state.SkipWithError("a request failed");
            }
            state.ResumeTiming();
        }
    }
    std::filesystem::remove_all(folder);
    const double logins = static_cast<double>(state.iterations());
    state.counters["requests"] = static_cast<double>(requests) / logins;
    state.counters["server_us_per_request"] = static_cast<double>(serverMicroseconds) / static_cast<double>(requests);
}
BENCHMARK(BM_GuestLoginWaves)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
