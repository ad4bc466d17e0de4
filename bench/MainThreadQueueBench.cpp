#include "engine/tasks/MainThread.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"

#include <benchmark/benchmark.h>

#include <thread>

using namespace engine;

// Posting and draining actions: the cost every continuation back to the main thread pays.
static void PostAndDrain(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    int runs = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) MainThread::Post([&runs] { ++runs; });
        MainThread::Drain();
    }
    benchmark::DoNotOptimize(runs);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(PostAndDrain)->Arg(1)->Arg(100)->Arg(10000);

// The empty check a frame makes when nothing was posted.
static void DrainEmpty(benchmark::State& state) {
    for (auto _ : state) MainThread::Drain();
}
BENCHMARK(DrainEmpty);

// A task awaiting a completion source completed on the main thread: resumed inline.
static void AwaitInline(benchmark::State& state) {
    for (auto _ : state) {
        TaskCompletionSource<int> source;
        Task<int> task = [](Task<int> inner) -> Task<int> { co_return co_await inner + 1; }(source.GetTask());
        source.SetResult(1);
        benchmark::DoNotOptimize(task.Result());
    }
}
BENCHMARK(AwaitInline);
