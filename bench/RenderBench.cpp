// Frames of the game drawn through the desktop renderer (FrameRenderer on SDL's accelerated
// renderer, as the window draws them) into an offscreen window of the full 1080 x 1920 screen:
// SDL's offscreen video driver, where SDL's OpenGL renderer draws through Mesa on the CPU. Each
// frame is drawn whole (as a frame that changed: the unchanged-frame shortcut is asked off) and
// waited for (a pixel read back). The time is the CPU time of the drawing thread: the renderer's
// own work and the driver's work on that thread (with Mesa's llvmpipe: vertex set-up and binning
// of every call). The counter "process_ms" is the whole process's CPU time a frame, which also
// holds llvmpipe's rasteriser threads filling the 1080 x 1920 pixels (on a graphics card that part
// is the card's). Screens: the lobby's main screen, the battle pass list, and the heaviest battle
// (endless: 10 squad, 60 enemies, 400 shots), whose field moves on between frames outside the
// timing. The counters say what a frame asked for, left out and handed to SDL in calls, and how
// many page textures the small sprite pictures share. Runs of
// argument 0 merge calls (as the window does), of 1 hand SDL one call a shape; runs of 2 time the
// renderer's own work alone: the same frame again with nothing changed (the battle holds still),
// walked, placed, culled, merged and compared with the last, and not handed to SDL. With
// RENDER_BENCH_PICTURES naming a folder, each run leaves its last frame there as a PNG file, for a
// person to look at what the desktop renderer drew.
#include "HeaviestField.h"
#include "popups/pass/PassTest.h"
#include "ui/LobbyTest.h"

#include "engine/backend/FrameRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// An offscreen window of the screen's size and its accelerated renderer.
class Offscreen {
public:
    explicit Offscreen(engine::FrameRenderer::Calls calls) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
        window = SDL_CreateWindow("Render", 0, 0, 1080, 1920, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer) throw std::runtime_error(std::string("no accelerated renderer: ") + SDL_GetError());
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        name = info.name;
        frame = std::make_unique<engine::FrameRenderer>(renderer, calls);
    }
    ~Offscreen() {
        frame.reset();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    // One frame drawn and finished, in CPU seconds of the drawing thread.
    double Frame(bool whole = true) {
        const double start = CpuSeconds(CLOCK_THREAD_CPUTIME_ID), processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        if (whole) frame->Invalidate();
        frame->Draw();
        SDL_RenderFlush(renderer);
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        process += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
        ++frames;
        return CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
    }

    // Counts the frames from here on (after the first, which loads the pictures).
    void Restart() { process = 0, frames = 0; }

    // The frame drawn whole into RENDER_BENCH_PICTURES/<name>-<argument>.png, when that folder is named.
    void Keep(const std::string& name) {
        const char* folder = std::getenv("RENDER_BENCH_PICTURES");
        if (!folder || !*folder) return;
        frame->Invalidate();
        frame->Draw();
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!picture) return;
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch) == 0)
            IMG_SavePNG(picture, (std::string(folder) + "/" + name + ".png").c_str());
        SDL_FreeSurface(picture);
    }

    void Report(benchmark::State& state) const {
        const engine::DrawList::Counts& counts = frame->counts();
        state.counters["shapes"] = counts.shapes;
        state.counters["skipped"] = counts.skipped;
        state.counters["calls"] = counts.calls;
        state.counters["hidden"] = counts.hidden;
        state.counters["pages"] = frame->pages();
        state.counters["process_ms"] = frames > 0 ? process * 1e3 / frames : 0.0;
        state.SetLabel(name);
    }

private:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::FrameRenderer> frame;
    std::string name;
    double process = 0;
    int frames = 0;
};

// The lobby of a played-in account, as the lobby's picture test sets it up.
class Lobby : public ui::test::LobbyTest {
public:
    Lobby() {
        UserInfo& user = data().userInfo;
        user.nickName = "Nova";
        user.userLevel = 12;
        user.campaignStage = 12;
        data().choiceStage = 12;
        goods().nowEnergy = 25;
        goods().gold = 48250;
        goods().vel = 730;
        OpenLobby();
        Settle();
    }
    void TestBody() override {}
};

// The battle pass of a played-in season, its list opened at the top.
class PassList : public pass::test::PassTest {
public:
    PassList() {
        data().userInfo.isBattlePass = {false, true};
        SetBattleScore(450);
        SetBattleCounts(3, 0, 2);
        OpenLobby();
        Settle();
        battlePass().SetOpenPopUp();
        world.Step();
        battlePass().scrollcontent->SetLocalPosition({0.0f, 0.0f, 0.0f});
        world.Step(2);
    }
    void TestBody() override {}
};

engine::FrameRenderer::Calls CallsOf(const benchmark::State& state) {
    return state.range(0) == 1 ? engine::FrameRenderer::Calls::OneByOne : engine::FrameRenderer::Calls::Auto;
}
bool Whole(const benchmark::State& state) {
    return state.range(0) != 2;
}

template <class Screen> void DrawScreen(benchmark::State& state, const std::string& name) {
    Screen screen;
    Offscreen target(CallsOf(state));
    target.Frame();
    target.Restart();
    for (auto _ : state)
        state.SetIterationTime(target.Frame(Whole(state)));
    target.Keep(name + "-" + std::to_string(state.range(0)));
    target.Report(state);
}

void BM_RenderLobbyMain(benchmark::State& state) {
    DrawScreen<Lobby>(state, "LobbyMain");
}
void BM_RenderBattlePassList(benchmark::State& state) {
    DrawScreen<PassList>(state, "BattlePassList");
}

void BM_RenderHeaviestBattle(benchmark::State& state) {
    bench::HeaviestField battle;
    for (int frame = 0; frame < 240; ++frame)
        battle.Step();
    Offscreen target(CallsOf(state));
    target.Frame();
    target.Restart();
    for (auto _ : state) {
        state.SetIterationTime(target.Frame(Whole(state)));
        if (!Whole(state)) continue;
        state.PauseTiming();
        battle.Step();
        state.ResumeTiming();
    }
    target.Keep("HeaviestBattle-" + std::to_string(state.range(0)));
    target.Report(state);
}

// Every screen in the three ways of drawing it (merged, one call a shape, the renderer's own work).
void ThreeWays(benchmark::internal::Benchmark* run) {
    run->Arg(0)
        ->Arg(1)
        ->Arg(2)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}
BENCHMARK(BM_RenderLobbyMain)->Apply(ThreeWays);
BENCHMARK(BM_RenderBattlePassList)->Apply(ThreeWays);
BENCHMARK(BM_RenderHeaviestBattle)->Apply(ThreeWays);

} // namespace
