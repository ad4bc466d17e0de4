// The picture part of the game's start: the intro's sprite tables (every sprite list the lobby and the
// battle look pictures up in) loaded from the packaged resources, each round from an empty resource
// cache, as the intro loads them. Counts the pictures and the bytes of their files.
#include "common/SpriteTable.h"
#include "engine/io/Resources.h"
#include "login/IntroManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

void LoadSpriteTables(benchmark::State& state) {
    std::size_t pictures = 0, bytes = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<SpriteTable>> tables;
        for (const IntroManager::SpriteSlot& slot : IntroManager::SpriteSlots)
            tables.push_back(SpriteTable::Load("SpriteTables/" + std::string(slot.table)));
        benchmark::DoNotOptimize(tables.data());
        state.PauseTiming();
        pictures = bytes = 0;
        for (const auto& table : tables)
            for (const auto& sprite : table ? table->sprties : decltype(table->sprties){}) {
                if (!sprite) continue;
                ++pictures;
                bytes += std::filesystem::file_size(sprite->path);
            }
        tables.clear();
        engine::Resources::UnloadUnusedAssets();
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(pictures);
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(LoadSpriteTables)->Unit(benchmark::kMillisecond);

} // namespace
