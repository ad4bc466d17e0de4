// The synthesis screen on the headless backend. "AbleItemsCheck": the candidates of 15 kinds of 200
// free normal units each, as the inventory asks with the screen closed (/0: its list empty) and with
// the screen's list of those 3,000 units shown (/1: the slot badges are part of the check).
// "MergeAllStep": one step of a merge-all's search, the triple of a candidate taken from a kind list
// of 1,000 units whose only free ones lie at its start, so the whole list is walked.
// "MergeAllFrames": a merge-all of 100 triples from the press to the result popup, with every
// request answered at once; the time reported is the longest frame (16.7 ms at 60 fps).

#include "common/UserData.h"
#include "engine/core/GameObject.h"
#include "network/NetWorkManager.h"
#include "popups/merge/MergePopup.h"
#include "popups/merge/MergeResultPopup.h"
#include "popups/merge/MergeTriples.h"
#include "scenes/MergeScreens.h"
#include "scenes/UiKit.h"
#include "support/TestWorld.h"

#include "AnsweringTransport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

// `kinds` kinds of `copies` free level-1 units of tier 0 each.
void OwnUnits(int kinds, int copies) {
    // Clear makes a new instance: the reference is taken after it.
    UserData::Instance().Clear();
    UserData& data = UserData::Instance();
    int row = 0;
    for (int kind = 0; kind < kinds; ++kind) {
        auto& list = data.ownItemList[ItemType::Unit][kind];
        for (int copy = 0; copy < copies; ++copy)
            list.push_back(std::make_shared<Item>(kind, ++row, copy, 1 + copy % 9, 0, CommonStatusInfo::NoSlots));
    }
}

struct Scene {
    engine::test::TestWorld world;
    AnsweringTransport transport;
    MergePopup* merge = nullptr;

    Scene(int kinds, int copies, bool open = true) {
        OwnUnits(kinds, copies);
        engine::GameObject* canvas = UiKit::Canvas("Canvas", 0);
        merge = BuildMergePopup(canvas->transform())->GetComponent<MergePopup>();
        merge->mergeResultPopup = BuildMergeResultPopup(canvas->transform())->GetComponent<MergeResultPopup>();
        world.Step(2);
        if (open) Open();
    }
    ~Scene() { UserData::Instance().Clear(); }

    void Open() {
        merge->SetCurrentInventory(InventoryView::Unit);
        merge->SetOpenPopUp();
        world.Step();
    }
};

void BM_AbleItemsCheck(benchmark::State& state) {
    Scene scene(15, 200, state.range(0) != 0);
    for (auto _ : state) {
        scene.merge->AbleItemsCheck(InventoryView::Unit);
        benchmark::DoNotOptimize(scene.merge->mergeAbleItem.data());
    }
    state.counters["units"] = 3000;
    state.counters["listed"] = static_cast<double>(scene.merge->scrollslots.size());
    state.counters["candidates"] = static_cast<double>(scene.merge->mergeAbleItem.size());
}
BENCHMARK(BM_AbleItemsCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MergeAllStep(benchmark::State& state) {
    std::vector<std::shared_ptr<Item>> list;
    for (int row = 0; row < 1000; ++row) {
        auto unit = std::make_shared<Item>(0, row, row, 1 + row % 9, 0, CommonStatusInfo::NoSlots);
        if (row >= 3) (*unit->slotIndexs)[0] = 0;
        list.push_back(std::move(unit));
    }
    for (auto _ : state) {
        MergeTriples triples(1);
        benchmark::DoNotOptimize(triples.Take(list, 0, 0));
    }
}
BENCHMARK(BM_MergeAllStep)->Unit(benchmark::kMicrosecond);

void BM_MergeAllFrames(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    // 10 kinds of 30 units: 100 triples.
    Scene scene(10, 30);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        OwnUnits(10, 30);
        scene.Open();
        state.ResumeTiming();
        // The press's frame searches the first candidate.
        Clock::time_point start = Clock::now();
        scene.merge->ButtonFuntion("MergeAllBtn", "");
        double longest = std::chrono::duration<double>(Clock::now() - start).count();
        frames = 1;
        while (scene.merge->mergeOn) {
            start = Clock::now();
            scene.transport.Pump();
            scene.world.Step();
            longest = std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
            ++frames;
        }
        state.SetIterationTime(longest);
    }
    state.counters["frames"] = frames;
    state.counters["results"] = static_cast<double>(scene.merge->mergeResultPopup->scrollslots.size());
}
BENCHMARK(BM_MergeAllFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
