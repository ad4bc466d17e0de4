// The inventory's all-items view with 1,000 owned items (normal units, equipment pieces and every
// material) on the headless backend: one fill of the list (the slots drawn, then sorted in the
// stored order), each sort order applied to the filled list, and a change of order with the write of
// its save. A frame at 60 fps is 16.7 ms.
// "allocs" counts every operator new during the timed runs; "newObjects" counts the scene objects a
// fill made beyond the first one's: none, as the list reuses its slot objects.

#include "common/UserData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "popups/inventory/InventoryPopup.h"
#include "scenes/InventoryScreens.h"
#include "scenes/UiKit.h"
#include "support/TestWorld.h"

#include "AllocationCount.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int ItemCount = 1000;

// The player state with 1,000 items: the 18 materials with a count, the rest half units and half
// equipment pieces over the 15 kinds of each, of mixed levels and tiers.
void OwnItems() {
    UserData::Instance().Clear();
    UserData& data = UserData::Instance();
    int owned = 0;
    for (auto& [kind, materials] : data.ownItemList[ItemType::Material])
        for (const std::shared_ptr<Item>& material : materials) {
            material->count = 1 + owned * 7 % 90;
            ++owned;
        }
    for (int i = 0; owned < ItemCount; ++i, ++owned) {
        const int kind = i % 15;
        const int level = 1 + i * 13 % 40;
        const int tier = i * 7 % 5;
        if (i % 2 == 0) {
            auto& copies = data.ownItemList[ItemType::Unit][kind];
            copies.push_back(std::make_shared<Item>(kind, i, static_cast<int>(copies.size()), level, tier,
                                                    CommonStatusInfo::NoSlots));
        } else {
            auto& pieces = data.ownItemList[ItemType::Equipment][kind];
            pieces.push_back(std::make_shared<Item>(ItemType::Equipment, kind < 3 ? 0 : 1, kind, i,
                                                    static_cast<int>(pieces.size()), level, tier, i % 4 == 1 ? 2 : -1));
        }
    }
}

struct Scene {
    engine::test::TestWorld world;
    InventoryPopup* inventory = nullptr;

    Scene() {
        OwnItems();
        engine::GameObject* canvas = UiKit::Canvas("Canvas", 0);
        inventory = BuildInventoryPopup(canvas->transform())->GetComponent<InventoryPopup>();
        world.Step(2);
        inventory->SetOpenPopUp();
        inventory->SetInventory(InventoryView::All);
    }
    ~Scene() { UserData::Instance().Clear(); }

    static std::size_t Objects() { return engine::Engine::Current().objects().liveCount(); }
};

void BM_FillAllItems(benchmark::State& state) {
    Scene scene;
    const std::size_t objects = Scene::Objects();
    const long long before = allocation::Count();
    for (auto _ : state) {
        scene.inventory->SetInventory(InventoryView::All);
        benchmark::DoNotOptimize(scene.inventory->scrollslots.data());
    }
    state.counters["slots"] = static_cast<double>(scene.inventory->scrollslots.size());
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocation::Count() - before), benchmark::Counter::kAvgIterations);
    state.counters["newObjects"] = static_cast<double>(Scene::Objects() - objects);
}
BENCHMARK(BM_FillAllItems)->Unit(benchmark::kMillisecond);

void BM_Sort(benchmark::State& state) {
    Scene scene;
    const auto type = static_cast<InventoryPopup::SortType>(state.range(0));
    const long long before = allocation::Count();
    for (auto _ : state) {
        scene.inventory->Sort(type);
        benchmark::DoNotOptimize(scene.inventory->scrollslots.data());
    }
    state.SetLabel(InventorySort::CaptionWord(type));
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocation::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Sort)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A press on another order: the sort and the write of the changed save, synced to the disk.
void BM_SortChangingOrder(benchmark::State& state) {
    Scene scene;
    int next = 0;
    for (auto _ : state) {
        next = (next + 1) % 3;
        scene.inventory->Sort(static_cast<InventoryPopup::SortType>(next));
        benchmark::DoNotOptimize(scene.inventory->scrollslots.data());
    }
}
BENCHMARK(BM_SortChangingOrder)->Unit(benchmark::kMillisecond);

} // namespace
