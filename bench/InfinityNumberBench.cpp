#include "Runtime/InfinityNumber/InfinityNumber.h"

#include <benchmark/benchmark.h>

using KesUtil::InfinityNumber::InfinityNumber;

// Adding numbers of mixed units and comparing them, as a counter that grows every frame does.
static void BM_AddAndCompare(benchmark::State& state) {
    InfinityNumber total(1500, 1);
    const InfinityNumber step(2250, 3);
    const InfinityNumber small(999, 0);
    for (auto _ : state) {
        total.Add(step);
        total.Add(small);
        benchmark::DoNotOptimize(total > step);
    }
}
BENCHMARK(BM_AddAndCompare);

// The text round trip a saved value goes through.
static void BM_FormatAndParse(benchmark::State& state) {
    const InfinityNumber number(123456, 17);
    for (auto _ : state) {
        const InfinityNumber again(number.ToString());
        benchmark::DoNotOptimize(again.Quantity());
    }
}
BENCHMARK(BM_FormatAndParse);
