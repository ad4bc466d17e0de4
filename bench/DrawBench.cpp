// A ten-draw of the shop against the local game server on loopback, through the game's own server
// client, from the press of the draw button to the first reveal state. The frames are paced at 60
// per second, as on a phone, so the figure is the frames a player waits and their real time; the
// shop asks for one item at a time, each after the previous reply.

#include <benchmark/benchmark.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "gameserver/GameServer.h"
#include "popups/shop/ShopPopup.h"
#include "scenes/ShopScreens.h"
#include "scenes/UiKit.h"
// The client session of the server tests (tests/gameserver).
#include "gameserver/ClientSession.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

constexpr auto FrameTime = std::chrono::microseconds(16667);

void BM_TenDrawToFirstReveal(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    std::string folder = (std::filesystem::temp_directory_path() / "gameserver-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    gameserver::GameServerOptions options;
    options.port = 0;
    options.dataFolder = folder;
    std::int64_t frames = 0;
    {
        gameserver::GameServer server(options);
        auto session = std::make_unique<gameserver::test::ClientSession>(server.BaseUrl());
        if (!session->GuestLogin()) state.SkipWithError("the login did not finish");
        engine::GameObject* canvas = UiKit::Canvas("ShopCanvas", 0);
        ShopPopup& shop = *BuildShopPopup(canvas->transform())->GetComponent<ShopPopup>();
        session->world.Step(2);
        engine::Button* press = shop.GetButton("GachaNormalTenBtn");
        for (auto _ : state) {
            state.PauseTiming();
            UserData::Instance().goodsinfo.gold = 25000;
            state.ResumeTiming();
            shop.ButtonClicked(press->gameObject());
            auto next = std::chrono::steady_clock::now();
            // The reveal shows from its first state on.
            while (!shop.gacha->gameObject()->activeSelf()) {
                session->world.Step();
                ++frames;
                next += FrameTime;
                std::this_thread::sleep_until(next);
            }
            state.PauseTiming();
            shop.isSkip = true;
            if (!session->world.StepUntil([&] { return shop.isDirecting; }, 200000))
                state.SkipWithError("the draw did not end");
            shop.ButtonFuntion("DoneBtn", "");
            if (session->overlay->errorMessages != 0) state.SkipWithError("a request failed");
            state.ResumeTiming();
        }
    }
    std::filesystem::remove_all(folder);
    const double draws = static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames) / draws;
    state.counters["frames_per_item"] = static_cast<double>(frames) / draws / ShopPopup::TenDrawSize;
}
BENCHMARK(BM_TenDrawToFirstReveal)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
