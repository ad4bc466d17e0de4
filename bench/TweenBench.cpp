// Ticking 10,000 concurrent position tweens, against a plain loop that writes the same positions.
// The tween tick must stay within 1.8x the plain loop and, once the pool is warm, allocate nothing
// per frame; "allocs/frame" counts every operator new during the timed frames. BM_TweenOverPlain
// runs both in every iteration, so that a loaded machine slows them alike, and reports the ratio.

#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "Runtime/Tween/TweenPool.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include "AllocationCount.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using KesUtil::Tween::KesTween;
using KesUtil::Tween::TweenPool;

constexpr int TweenCount = 10000;

// A mover of the plain loop: its object (as a handle, since no raw pointer is kept across frames),
// origin, difference, rate and time.
struct Mover {
    engine::Ref<engine::GameObject> object;
    engine::Vector3 origin;
    engine::Vector3 diff;
    float rate;
    float time;
};

struct Scene {
    engine::Engine engine;
    std::vector<engine::Transform*> transforms;
    TweenPool* pool = nullptr;
    std::vector<Mover> movers;

    Scene() {
        for (int i = 0; i < TweenCount; ++i) {
            transforms.push_back(engine::GameObject::Create("Mover")->transform());
        }
        pool = engine::GameObject::Create("Pool")->AddComponent<TweenPool>();
    }

    void AddTweens() {
        for (int i = 0; i < TweenCount; ++i) {
            const float f = static_cast<float>(i);
            KesTween::MoveLocal(transforms[i]->gameObject(), {f, 0, 0}, {f, 10, 5}, 1000, pool).SetRepeatForever();
        }
    }

    void AddMovers() {
        for (int i = 0; i < TweenCount; ++i) {
            const float f = static_cast<float>(i);
            movers.push_back({transforms[i]->gameObject(), {f, 0, 0}, {0, 10, 5}, 0, 1000});
        }
    }

    // Warm up: the first ticks choose every tween's writer.
    void Warm() {
        engine.Tick();
        pool->Update();
    }
};

// The moves written by hand, doing what each tween of the scene does: the mover is advanced by the
// frame time, eased linearly, written to its object's transform (found through its handle, as a
// tween finds its target), and started again at the end of its cycle, as a tween that repeats.
[[gnu::noinline]] void PlainTick(std::vector<Mover>& movers) {
    const float dt = engine::Time::deltaTime();
    for (Mover& m : movers) {
        m.rate = std::min(1.0f, m.rate + dt / m.time);
        m.object->transform()->SetLocalPosition(
            {m.origin.x + m.diff.x * m.rate, m.origin.y + m.diff.y * m.rate, m.origin.z + m.diff.z * m.rate});
        if (m.rate == 1.0f) {
            m.rate = 0;
        }
    }
    benchmark::ClobberMemory();
}

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs/frame"] =
        static_cast<double>(allocation::Count() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * TweenCount);
}

void BM_TweenTick(benchmark::State& state) {
    Scene scene;
    scene.AddTweens();
    scene.Warm();
    const long long before = allocation::Count();
    for (auto _ : state) {
        scene.pool->Update();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_TweenTick)->Unit(benchmark::kMicrosecond);

// The pool of a busy screen: the same 10,000 tweens, of which only every tenth is playing and the
// others are paused in between (the last one plays, so the scan bound covers the whole list).
void BM_TweenTickSparse(benchmark::State& state) {
    Scene scene;
    scene.AddTweens();
    const auto& tweens = scene.pool->TweenList();
    for (std::size_t i = 0; i + 1 < tweens.size(); ++i) {
        if (i % 10 != 9) {
            tweens[i]->Pause();
        }
    }
    scene.Warm();
    const long long before = allocation::Count();
    for (auto _ : state) {
        scene.pool->Update();
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * TweenCount / 10);
}
BENCHMARK(BM_TweenTickSparse)->Unit(benchmark::kMicrosecond);

// Handing out 10,000 tweens into a pool whose 10,000 tweens have all ended and counted down: each
// hand-out takes the first tween ready to recycle, so this measures finding it as well as the set-up.
void BM_TweenHandOut(benchmark::State& state) {
    Scene scene;
    scene.AddTweens();
    scene.Warm();
    for (auto _ : state) {
        state.PauseTiming();
        scene.pool->CancelAll();
        // Two ticks count every cancelled tween down to ready.
        scene.pool->Update();
        scene.pool->Update();
        state.ResumeTiming();
        scene.AddTweens();
    }
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_TweenHandOut)->Unit(benchmark::kMicrosecond);

void BM_PlainLoop(benchmark::State& state) {
    Scene scene;
    scene.AddMovers();
    scene.Warm();
    const long long before = allocation::Count();
    for (auto _ : state) {
        PlainTick(scene.movers);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

// Both in one scene, interleaved: "tween/plain" is the tween tick's time over the plain loop's.
void BM_TweenOverPlain(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Scene scene;
    scene.AddTweens();
    scene.AddMovers();
    scene.Warm();
    Clock::duration tweens{};
    Clock::duration plain{};
    const long long before = allocation::Count();
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.pool->Update();
        const auto middle = Clock::now();
        PlainTick(scene.movers);
        plain += Clock::now() - middle;
        tweens += middle - start;
    }
    ReportAllocations(state, before);
    state.counters["tween/plain"] =
        std::chrono::duration<double>(tweens).count() / std::max(1e-12, std::chrono::duration<double>(plain).count());
}
BENCHMARK(BM_TweenOverPlain)->Unit(benchmark::kMicrosecond);

} // namespace
