// Loading the whole shipped data set (every game table and the 13 word tables) from texts in memory,
// against pugixml alone parsing the same texts.
#include "common/DataManager.h"
#include "common/SaveXML.h"
#include "engine/core/Debug.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

namespace {

struct ShippedTexts {
    std::vector<std::string> tables;  // in the order of SaveXML::ShippedTables()
    std::vector<std::string> words;   // in word-table order
};

const ShippedTexts& Texts() {
    static const ShippedTexts texts = [] {
        ShippedTexts t;
        for (XMLDATANUMBER kind : SaveXML::ShippedTables())
            t.tables.push_back(engine::Resources::Load<engine::TextAsset>(SaveXML::ResourceFolder + std::string(ToString(kind)))->text);
        for (std::string_view name : GlobalData::WordTableNames)
            t.words.push_back(engine::Resources::Load<engine::TextAsset>(SaveXML::ResourceFolder + std::string(name))->text);
        return t;
    }();
    return texts;
}

void BM_PugixmlParseOnly(benchmark::State& state) {
    const ShippedTexts& texts = Texts();
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const auto* list : {&texts.tables, &texts.words}) {
            for (const std::string& text : *list) {
                pugi::xml_document document;
                benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size(), pugi::parse_default));
                bytes += text.size();
            }
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_PugixmlParseOnly)->Unit(benchmark::kMillisecond);

void BM_LoadShippedDataSet(benchmark::State& state) {
    const ShippedTexts& texts = Texts();
    SaveXML loader;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The load fills empty stores once per run: the previous round's records go while the clock stops.
        state.PauseTiming();
        DataManager::Instance() = DataManager();
        GlobalData::Instance().languageWords.clear();
        state.ResumeTiming();
        for (std::size_t num = 0; num < texts.tables.size(); ++num) {
            loader.Interpret(texts.tables[num], static_cast<int>(num));
            bytes += texts.tables[num].size();
        }
        SaveXML::CreateWordTables();
        for (std::size_t table = 0; table < texts.words.size(); ++table) {
            loader.InterpretWords(texts.words[table], static_cast<GlobalData::WORDNAME>(table), "words");
            bytes += texts.words[table].size();
        }
    }
    if (loader.hasError()) state.SkipWithError(loader.Errors().front().c_str());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_LoadShippedDataSet)->Unit(benchmark::kMillisecond);

} // namespace
