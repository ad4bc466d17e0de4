#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace {

constexpr int ComponentCount = 10000;

class Counter : public engine::Component {
public:
    void Update() override { ++updates; }
    long updates = 0;
};

// One engine frame over 10,000 active components whose Update does almost nothing.
void BM_TickTenThousandUpdates(benchmark::State& state) {
    engine::Engine world;
    for (int i = 0; i < ComponentCount; ++i)
        engine::GameObject::Create("Unit")->AddComponent<Counter>();
    world.Tick();
    for (auto _ : state)
        world.Tick();
    state.SetItemsProcessed(state.iterations() * ComponentCount);
}
BENCHMARK(BM_TickTenThousandUpdates);

// The same frame with as many hidden pooled objects beside them, which the frame should not walk.
void BM_TickTenThousandUpdatesBesideTenThousandHidden(benchmark::State& state) {
    engine::Engine world;
    for (int i = 0; i < ComponentCount; ++i) {
        engine::GameObject::Create("Unit")->AddComponent<Counter>();
        engine::GameObject* hidden = engine::GameObject::Create("Pooled");
        hidden->AddComponent<Counter>();
        hidden->SetActive(false);
    }
    world.Tick();
    for (auto _ : state)
        world.Tick();
    state.SetItemsProcessed(state.iterations() * ComponentCount);
}
BENCHMARK(BM_TickTenThousandUpdatesBesideTenThousandHidden);

// Resolves every handle once; out of line, so that a profile can find the look-ups alone.
__attribute__((noinline)) long SumThroughHandles(const std::vector<engine::Ref<Counter>>& handles) {
    long sum = 0;
    for (const engine::Ref<Counter>& handle : handles)
        sum += handle->updates;
    return sum;
}

// 10,000 component handles resolved one after another, as the battle's loops resolve theirs.
void BM_ResolveTenThousandHandles(benchmark::State& state) {
    engine::Engine world;
    std::vector<engine::Ref<Counter>> handles;
    for (int i = 0; i < ComponentCount; ++i)
        handles.emplace_back(engine::GameObject::Create("Unit")->AddComponent<Counter>());
    for (auto _ : state)
        benchmark::DoNotOptimize(SumThroughHandles(handles));
    state.SetItemsProcessed(state.iterations() * ComponentCount);
}
BENCHMARK(BM_ResolveTenThousandHandles);

// A real indirect call per object: the compiler must not turn the loop into inlined increments by
// guessing the only override it can see in this file.
__attribute__((noinline, optimize("no-devirtualize-speculatively", "no-devirtualize"))) void
CallAll(const std::vector<engine::Component*>& components) {
    for (engine::Component* c : components)
        c->Update();
}

// The same 10,000 virtual calls on the same components in a plain loop: the baseline the frame
// loop is measured against.
void BM_PlainLoopTenThousandVirtualCalls(benchmark::State& state) {
    engine::Engine world;
    std::vector<engine::Component*> components;
    for (int i = 0; i < ComponentCount; ++i) {
        components.push_back(engine::GameObject::Create("Unit")->AddComponent<Counter>());
    }
    for (auto _ : state) {
        CallAll(components);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * ComponentCount);
}
BENCHMARK(BM_PlainLoopTenThousandVirtualCalls);

} // namespace
