// Ticking 10,000 concurrent position tweens, against a plain loop that writes the same positions.
// The tween tick must stay within 3x the plain loop and, once the pool is warm, allocate nothing per
// frame; "allocs/frame" counts every operator new during the timed frames.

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
#include <vector>

namespace {

using KesUtil::Tween::KesTween;
using KesUtil::Tween::TweenPool;

constexpr int TweenCount = 10000;

struct Scene {
    engine::Engine engine;
    std::vector<engine::Transform*> transforms;
    TweenPool* pool = nullptr;

    Scene() {
        for (int i = 0; i < TweenCount; ++i) {
            transforms.push_back(engine::GameObject::Create("Mover")->transform());
        }
        pool = engine::GameObject::Create("Pool")->AddComponent<TweenPool>();
    }
};

void BM_TweenTick(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < TweenCount; ++i) {
        const float f = static_cast<float>(i);
        KesTween::MoveLocal(scene.transforms[i]->gameObject(), {f, 0, 0}, {f, 10, 5}, 1000, scene.pool)
            .SetRepeatForever();
    }
    // Warm up: the first ticks choose every tween's writer.
    scene.engine.Tick();
    scene.pool->Update();
    const long long before = allocation::Count();
    for (auto _ : state) {
        scene.pool->Update();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocation::Count() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_TweenTick)->Unit(benchmark::kMicrosecond);

// The same moves written by hand: each mover keeps its object (as a handle, since no raw pointer is
// kept across frames), origin, difference, rate and time, and is advanced by the frame time, eased
// linearly and written to its transform.
void BM_PlainLoop(benchmark::State& state) {
    struct Mover {
        engine::Ref<engine::GameObject> object;
        engine::Vector3 origin;
        engine::Vector3 diff;
        float rate;
        float time;
    };
    Scene scene;
    std::vector<Mover> movers;
    for (int i = 0; i < TweenCount; ++i) {
        const float f = static_cast<float>(i);
        movers.push_back({scene.transforms[i]->gameObject(), {f, 0, 0}, {0, 10, 5}, 0, 1000});
    }
    scene.engine.Tick();
    const long long before = allocation::Count();
    for (auto _ : state) {
        const float dt = engine::Time::deltaTime();
        for (Mover& m : movers) {
            m.rate = std::min(1.0f, m.rate + dt / m.time);
            m.object->transform()->SetLocalPosition(
                {m.origin.x + m.diff.x * m.rate, m.origin.y + m.diff.y * m.rate, m.origin.z + m.diff.z * m.rate});
        }
        benchmark::ClobberMemory();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocation::Count() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace
