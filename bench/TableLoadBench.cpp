// Loading the whole shipped data set (every game table and the 13 word tables) from texts in memory,
// against pugixml alone parsing the same texts.
#include "common/DataManager.h"
#include "common/SaveXML.h"
#include "engine/core/Debug.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <malloc.h>

#include <chrono>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ShippedTexts {
    std::vector<std::string> tables;  // in the order of SaveXML::ShippedTables()
    std::vector<std::string> words;   // in word-table order
    // The tables with a comment after the root, which sends them through the XML parser.
    std::vector<std::string> parsedTables;
};

const ShippedTexts& Texts() {
    static const ShippedTexts texts = [] {
        ShippedTexts t;
        for (XMLDATANUMBER kind : SaveXML::ShippedTables())
            t.tables.push_back(engine::Resources::Load<engine::TextAsset>(SaveXML::ResourceFolder + std::string(ToString(kind)))->text);
        for (std::string_view name : GlobalData::WordTableNames)
            t.words.push_back(engine::Resources::Load<engine::TextAsset>(SaveXML::ResourceFolder + std::string(name))->text);
        for (const std::string& table : t.tables)
            t.parsedTables.push_back(table + "<!-- parsed -->");
        return t;
    }();
    return texts;
}

// pugixml alone, with its default options, parsing each text once per round.
void ParseOnly(benchmark::State& state, std::initializer_list<const std::vector<std::string>*> lists) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const auto* list : lists) {
            for (const std::string& text : *list) {
                pugi::xml_document document;
                benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size(), pugi::parse_default));
                bytes += text.size();
            }
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void LoadGameTables(SaveXML& loader, const std::vector<std::string>& tables, std::size_t& bytes) {
    for (std::size_t num = 0; num < tables.size(); ++num) {
        loader.Interpret(tables[num], static_cast<int>(num));
        bytes += tables[num].size();
    }
}

void LoadWordTables(SaveXML& loader, const ShippedTexts& texts, std::size_t& bytes) {
    SaveXML::CreateWordTables();
    for (std::size_t table = 0; table < texts.words.size(); ++table) {
        loader.InterpretWords(texts.words[table], static_cast<GlobalData::WORDNAME>(table), "words");
        bytes += texts.words[table].size();
    }
}

void ClearStores() {
    DataManager::Instance() = DataManager();
    GlobalData::Instance().languageWords.clear();
}

// The load fills empty stores once per run: the previous round's records go while the clock stops.
void ResetStores(benchmark::State& state) {
    state.PauseTiming();
    ClearStores();
    state.ResumeTiming();
}

void Load(benchmark::State& state, bool tables, bool words) {
    const ShippedTexts& texts = Texts();
    SaveXML loader;
    std::size_t bytes = 0;
    for (auto _ : state) {
        ResetStores(state);
        if (tables) LoadGameTables(loader, texts.tables, bytes);
        if (words) LoadWordTables(loader, texts, bytes);
    }
    if (loader.hasError()) state.SkipWithError(loader.Errors().front().c_str());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_PugixmlParseOnly(benchmark::State& state) {
    ParseOnly(state, {&Texts().tables, &Texts().words});
}
BENCHMARK(BM_PugixmlParseOnly)->Unit(benchmark::kMillisecond);

void BM_LoadShippedDataSet(benchmark::State& state) {
    Load(state, true, true);
}
BENCHMARK(BM_LoadShippedDataSet)->Unit(benchmark::kMillisecond);

// The two halves of the load, each against pugixml alone on the same texts.
void BM_PugixmlParseGameTables(benchmark::State& state) {
    ParseOnly(state, {&Texts().tables});
}
BENCHMARK(BM_PugixmlParseGameTables)->Unit(benchmark::kMillisecond);

void BM_LoadGameTables(benchmark::State& state) {
    Load(state, true, false);
}
BENCHMARK(BM_LoadGameTables)->Unit(benchmark::kMillisecond);

void BM_PugixmlParseWordTables(benchmark::State& state) {
    ParseOnly(state, {&Texts().words});
}
BENCHMARK(BM_PugixmlParseWordTables)->Unit(benchmark::kMillisecond);

void BM_LoadWordTables(benchmark::State& state) {
    Load(state, false, true);
}
BENCHMARK(BM_LoadWordTables)->Unit(benchmark::kMillisecond);

// The time a half of a round takes, on the wall and on this thread's processor (which a busy
// machine's other programs do not add to).
struct Spent {
    double wallUs = 0;
    double cpuUs = 0;
};

double ThreadCpuUs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

template <typename Work> void Time(Spent& spent, Work work) {
    using Clock = std::chrono::steady_clock;
    const double cpu = ThreadCpuUs();
    const Clock::time_point wall = Clock::now();
    work();
    spent.wallUs += std::chrono::duration<double, std::micro>(Clock::now() - wall).count();
    spent.cpuUs += ThreadCpuUs() - cpu;
}

// The load and pugixml's parse of the same texts, one after the other in every round (which goes
// first alternates), so that both see the same state of the machine: their times a round and the
// ratio of the load to the parse. Each half starts from the same heap (no stores filled, no
// document alive) and keeps what it made until its clock stops: the stores and the documents are
// both freed outside the clock. The ratio is of processor time, which a shared machine disturbs
// far less than the wall; repetitions interleave with --benchmark_enable_random_interleaving.
enum class Loaded { GameTables, GameTablesThroughTheParser, WordTables };

void LoadBesideParse(benchmark::State& state, Loaded loaded) {
    // The heap keeps what is freed (no block given back to the system, no large block mapped
    // apart, whose thresholds glibc otherwise moves as the run goes): neither half pays for fresh
    // pages of memory that the other half or an earlier run gave back.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    const ShippedTexts& texts = Texts();
    const bool tables = loaded != Loaded::WordTables;
    const std::vector<std::string>& list = tables ? texts.tables : texts.words;
    SaveXML loader;
    std::size_t bytes = 0;
    Spent parse, load;
    const auto timeParse = [&] {
        state.PauseTiming();
        auto documents = std::make_unique<pugi::xml_document[]>(list.size());
        state.ResumeTiming();
        Time(parse, [&] {
            for (std::size_t text = 0; text < list.size(); ++text)
                benchmark::DoNotOptimize(
                    documents[text].load_buffer(list[text].data(), list[text].size(), pugi::parse_default));
        });
        state.PauseTiming();
        documents.reset();
        state.ResumeTiming();
    };
    const auto timeLoad = [&] {
        Time(load, [&] {
            if (tables) {
                LoadGameTables(loader, loaded == Loaded::GameTables ? texts.tables : texts.parsedTables, bytes);
            } else {
                LoadWordTables(loader, texts, bytes);
            }
        });
        ResetStores(state);
    };
    bool parseFirst = true;
    ClearStores();
    for (auto _ : state) {
        if (parseFirst) timeParse();
        timeLoad();
        if (!parseFirst) timeParse();
        parseFirst = !parseFirst;
    }
    if (loader.hasError()) state.SkipWithError(loader.Errors().front().c_str());
    const double rounds = static_cast<double>(state.iterations());
    state.counters["parse_us"] = parse.wallUs / rounds;
    state.counters["load_us"] = load.wallUs / rounds;
    state.counters["parse_cpu_us"] = parse.cpuUs / rounds;
    state.counters["load_cpu_us"] = load.cpuUs / rounds;
    state.counters["load_to_parse"] = load.cpuUs / parse.cpuUs;
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_GameTablesBesideTheirParse(benchmark::State& state) {
    LoadBesideParse(state, Loaded::GameTables);
}
BENCHMARK(BM_GameTablesBesideTheirParse)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The same tables sent through the XML parser (the path of a text the one-pass read leaves to it).
void BM_GameTablesThroughTheParserBesideTheirParse(benchmark::State& state) {
    LoadBesideParse(state, Loaded::GameTablesThroughTheParser);
}
BENCHMARK(BM_GameTablesThroughTheParserBesideTheirParse)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_WordTablesBesideTheirParse(benchmark::State& state) {
    LoadBesideParse(state, Loaded::WordTables);
}
BENCHMARK(BM_WordTablesBesideTheirParse)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace
