// One frame of the shipped battle scene under auto play: the heaviest field (an endless run with a
// squad of 10, 60 enemies and 400 shots in flight) beside the empty field (the same scene with
// nothing on it: the engine's and the scene's own floor). Each frame is timed alone, in CPU time of
// the thread (so that a loaded machine's waits do not count); between frames, outside the timing,
// the field is topped up to its counts. The allocations made inside the timed frames are reported
// per frame. The warm runs time the frames after a 4,000-frame warm-up, also on a field of four
// times the enemies and shots, with fallen members replaced and with the squad kept from harm; the
// growth run reports the live objects and the resident memory at frame 4,000 and at frame 20,000 of
// the heaviest field, how much each grew between them, and the objects the shot and effect pools
// added in that time.
#include "AllocationCount.h"
#include "HeaviestField.h"

#include "battle/BattleRunner.h"
#include "battle/effect/ArrowEffect.h"
#include "battle/effect/Effect.h"
#include "battle/effect/EffectPool.h"
#include "battle/effect/ObjActiveOff.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <fstream>

namespace {

using battle::test::BattleRunner;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Resident memory of the process in KiB.
double ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4.0;
}

double LiveObjects() {
    return static_cast<double>(engine::Engine::Current().objects().liveCount());
}

double ObjectsUnder(const engine::Transform* top) {
    double count = 1.0;
    for (const engine::Transform* child : top->children())
        count += ObjectsUnder(child);
    return count;
}

// The objects of the pooled shots and of the pooled effects (each pooled object with its children),
// so that the growth run tells which pools hold the objects made after the warm-up.
template <class Lists> double PooledObjects(const Lists& lists) {
    double count = 0.0;
    for (const auto& [kind, list] : lists)
        for (const auto& pooled : list)
            if (pooled) count += ObjectsUnder(pooled->transform());
    return count;
}

double ShotObjects() {
    const AttackPool* pool = engine::FindObjectOfType<AttackPool>();
    return pool ? PooledObjects(pool->attackCase) : 0.0;
}

double EffectObjects() {
    const EffectPool* pool = engine::FindObjectOfType<EffectPool>();
    if (!pool) return 0.0;
    double count = PooledObjects(pool->effectDamage_Case) + PooledObjects(pool->effectDestroy_Case) +
                   PooledObjects(pool->effectETC_Case);
    for (const engine::Ref<ArrowEffect>& splinter : pool->arrowEffects_Case)
        if (splinter) count += ObjectsUnder(splinter->transform());
    return count;
}

// The heaviest (or the empty) field with each frame timed alone and its allocations counted; the
// top-up after a frame is not.
class Field : public bench::HeaviestField {
public:
    explicit Field(bool full, int scale = 1, int warmFrames = 240, bool keepSquad = false)
        : HeaviestField(full, scale, keepSquad) {
        // Warm: every pool has grown to what the field needs.
        for (int frame = 0; frame < warmFrames; ++frame)
            Next();
    }

    double Next() {
        const long long before = allocation::Count();
        const double start = ThreadCpuSeconds();
        runner.world.Step();
        const double end = ThreadCpuSeconds();
        allocations += allocation::Count() - before;
        toppedUp += TopUp();
        return end - start;
    }

    long long allocations = 0;
    long long toppedUp = 0;
};

void Report(benchmark::State& state, Field& field, long long allocationsBefore, long long toppedUpBefore) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(field.allocations - allocationsBefore) / frames;
    state.counters["shots_added/frame"] = static_cast<double>(field.toppedUp - toppedUpBefore) / frames;
    state.counters["squad"] = static_cast<double>(UnitManager::Instance().players.size());
    state.counters["enemies"] = BattleRunner::LiveEnemies();
    state.counters["shots"] = field.ShotsInFlight();
}

void BM_BattleFrameHeaviestField(benchmark::State& state) {
    Field field(true);
    const long long before = field.allocations;
    const long long toppedUpBefore = field.toppedUp;
    for (auto _ : state)
        state.SetIterationTime(field.Next());
    Report(state, field, before, toppedUpBefore);
}
BENCHMARK(BM_BattleFrameHeaviestField)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BattleFrameEmptyField(benchmark::State& state) {
    Field field(false);
    const long long before = field.allocations;
    const long long toppedUpBefore = field.toppedUp;
    for (auto _ : state)
        state.SetIterationTime(field.Next());
    Report(state, field, before, toppedUpBefore);
}
BENCHMARK(BM_BattleFrameEmptyField)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

constexpr int WarmUp = 4000;

// The heaviest field after the long warm-up, at one and at four times the enemies and shots; the
// second argument 1 keeps the squad from harm (the steady field of the growth run), where 0 lets
// members fall and replaces them (each replacement a new member by the game's rules).
void BM_BattleFrameWarm(benchmark::State& state) {
    Field field(true, static_cast<int>(state.range(0)), WarmUp, state.range(1) != 0);
    const long long before = field.allocations;
    const long long toppedUpBefore = field.toppedUp;
    double heaviest = 0.0;
    for (auto _ : state) {
        const double frame = field.Next();
        heaviest = std::max(heaviest, frame);
        state.SetIterationTime(frame);
    }
    Report(state, field, before, toppedUpBefore);
    state.counters["heaviest_us"] = heaviest * 1e6;
}
BENCHMARK(BM_BattleFrameWarm)
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({1, 1})
    ->Args({4, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Live objects and resident memory of the heaviest field at frame 4,000 and frame 20,000, with the
// squad kept (no falls, so no replacements that add objects by the game's rules).
void BM_BattleFrameGrowth(benchmark::State& state) {
    for (auto _ : state) {
        Field field(true, 1, WarmUp, true);
        const double objectsAt = LiveObjects();
        const double shotObjectsAt = ShotObjects();
        const double effectObjectsAt = EffectObjects();
        const double residentAt = ResidentKiB();
        const long long allocationsAt = field.allocations;
        double seconds = 0.0;
        for (int frame = WarmUp; frame < 20000; ++frame)
            seconds += field.Next();
        state.SetIterationTime(seconds);
        const double objects = LiveObjects();
        const double resident = ResidentKiB();
        state.counters["objects@4000"] = objectsAt;
        state.counters["objects@20000"] = objects;
        state.counters["objects_growth_%"] = 100.0 * (objects - objectsAt) / objectsAt;
        state.counters["shot_objects_added"] = ShotObjects() - shotObjectsAt;
        state.counters["effect_objects_added"] = EffectObjects() - effectObjectsAt;
        state.counters["rss_kib@4000"] = residentAt;
        state.counters["rss_kib@20000"] = resident;
        state.counters["rss_growth_%"] = 100.0 * (resident - residentAt) / residentAt;
        state.counters["squad@20000"] = static_cast<double>(UnitManager::Instance().players.size());
        state.counters["allocs/frame"] = static_cast<double>(field.allocations - allocationsAt) / (20000.0 - WarmUp);
    }
}
BENCHMARK(BM_BattleFrameGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
