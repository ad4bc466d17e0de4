// The trigger step over a battle-sized field: 2,000 circle colliders (radius 0.05 to 0.15, half of
// them triggers, on three layers) over x -4..4, y -14..14, a third of them moving each frame. The
// grid pair search with dispatch, against the same step testing every pair. The grid runs also take
// 20,000 colliders over a field ten times the area (the same density), where the cost should grow
// with the count.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace engine;

// Counts the callbacks so the dispatch does real work.
class Counter : public Component {
public:
    void OnTriggerEnter2D(Collider2D&) override { ++count; }
    void OnTriggerStay2D(Collider2D&) override { ++count; }
    void OnTriggerExit2D(Collider2D&) override { ++count; }
    long count = 0;
};

class Field {
public:
    static constexpr int BattleColliders = 2000;

    // `colliders` over a field scaled to keep the density of the battle-sized one.
    explicit Field(int colliders = BattleColliders)
        : engine(std::make_unique<Engine>()), random(7), halfWidth(4 * Spread(colliders)),
          halfHeight(14 * Spread(colliders)) {
        std::uniform_real_distribution<float> x(-halfWidth, halfWidth), y(-halfHeight, halfHeight),
            radius(0.05f, 0.15f);
        for (int i = 0; i < colliders; ++i) {
            GameObject* object = GameObject::Create("Body");
            object->layer = 6 + i % 3;
            object->transform()->SetPosition({x(random), y(random), 0});
            auto* circle = object->AddComponent<CircleCollider2D>();
            circle->radius = radius(random);
            circle->isTrigger = i % 2 == 0;
            object->AddComponent<Counter>();
            objects.push_back(object);
        }
    }

    // A third of the bodies take a small step, kept inside the field.
    void Move() {
        std::uniform_real_distribution<float> step(-0.05f, 0.05f);
        for (size_t i = frame++ % 3; i < objects.size(); i += 3) {
            Transform* t = objects[i]->transform();
            Vector3 p = t->position();
            p.x = std::clamp(p.x + step(random), -halfWidth, halfWidth);
            p.y = std::clamp(p.y + step(random), -halfHeight, halfHeight);
            t->SetPosition(p);
        }
    }

    Physics2D& physics() { return engine->Module<Physics2D>(); }

private:
    static float Spread(int colliders) { return std::sqrt(static_cast<float>(colliders) / BattleColliders); }

    std::unique_ptr<Engine> engine;
    std::mt19937 random;
    float halfWidth, halfHeight;
    std::vector<GameObject*> objects;
    size_t frame = 0;
};

void Run(benchmark::State& state, bool allPairs, int colliders = Field::BattleColliders) {
    Field field(colliders);
    Physics2D& physics = field.physics();
    for (auto _ : state) {
        state.PauseTiming();
        field.Move();
        state.ResumeTiming();
        physics.Step(allPairs);
    }
    state.counters["contacts"] = static_cast<double>(physics.Contacts().size());
}

void BM_TriggerStepGrid(benchmark::State& state) {
    Run(state, false, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_TriggerStepGrid)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The same step with every pair tested, for comparison.
void BM_TriggerStepAllPairs(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_TriggerStepAllPairs)->Unit(benchmark::kMillisecond);

// The pair search alone (contacts found and compared, no callbacks), by the grid and by all pairs.
void Search(benchmark::State& state, bool allPairs, int colliders = Field::BattleColliders) {
    Field field(colliders);
    Physics2D& physics = field.physics();
    for (auto _ : state) {
        state.PauseTiming();
        field.Move();
        state.ResumeTiming();
        benchmark::DoNotOptimize(physics.FindContacts(allPairs).size());
    }
}

void BM_PairSearchGrid(benchmark::State& state) {
    Search(state, false, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_PairSearchGrid)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_PairSearchAllPairs(benchmark::State& state) {
    Search(state, true);
}
BENCHMARK(BM_PairSearchAllPairs)->Unit(benchmark::kMillisecond);

} // namespace
