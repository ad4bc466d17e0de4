/*
 * Times the engine's per-frame coroutine cost: one component starts endless routines, and engine
 * ticks then resume them.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace {

constexpr int RoutineCount = 10000;

// The coroutine frame keeps only the reference, so the counter must outlive every resume.
engine::Routine Forever(long& resumes) {
    while (true) {
        co_await engine::NextFrame{};
        ++resumes;
    }
}

// One frame that resumes 10,000 routines waiting on NextFrame.
void BM_TickTenThousandRoutinesOnNextFrame(benchmark::State& state) {
    engine::Engine world;
    long resumes = 0;
    engine::Component* owner = engine::GameObject::Create("Runner")->AddComponent<engine::Component>();
    for (int i = 0; i < RoutineCount; ++i)
        owner->StartCoroutine(Forever(resumes));
    // This untimed tick keeps first-frame work out of the measurement.
    world.Tick();
    for (auto _ : state)
        world.Tick();
    benchmark::DoNotOptimize(resumes);
    // Items are resumes, not ticks: 50 iterations report 500,000.
    state.SetItemsProcessed(state.iterations() * RoutineCount);
}
BENCHMARK(BM_TickTenThousandRoutinesOnNextFrame)->Unit(benchmark::kMicrosecond);

} // namespace
