// Writing a 10,000-row table of 8 mixed columns in the data store's text form and reading it back,
// against nlohmann-json dumping and parsing the same data as standard JSON; and reading table texts
// whose objects repeat their keys level after level, the untyped dictionary's worst case, whose time
// grows linearly with the text's length.
#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/FloatVariable.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/ListContainer.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/TableContainer.h"
#include "Runtime/DB/TableServiceCore.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <exception>
#include <string>

using namespace KesDB;
using namespace KesDB::Container;
using namespace KesDB::Variable;

namespace {

constexpr int RowCount = 10000;

class Row : public RecordContainer {
public:
    std::shared_ptr<IntVariable> id = std::make_shared<IntVariable>();
    std::shared_ptr<StringVariable> name = std::make_shared<StringVariable>();
    std::shared_ptr<IntVariable> level = std::make_shared<IntVariable>();
    std::shared_ptr<FloatVariable> ratio = std::make_shared<FloatVariable>();
    std::shared_ptr<BoolVariable> active = std::make_shared<BoolVariable>();
    std::shared_ptr<StringVariable> title = std::make_shared<StringVariable>();
    std::shared_ptr<IntVariable> score = std::make_shared<IntVariable>();
    std::shared_ptr<FloatVariable> speed = std::make_shared<FloatVariable>();

    Row() {
        AddManagedColumn("id", id);
        AddManagedColumn("name", name);
        AddManagedColumn("level", level);
        AddManagedColumn("ratio", ratio);
        AddManagedColumn("active", active);
        AddManagedColumn("title", title);
        AddManagedColumn("score", score);
        AddManagedColumn("speed", speed);
    }
};

struct Values {
    int id;
    std::string name;
    int level;
    float ratio;
    bool active;
    std::string title;
    int score;
    float speed;
};

Values ValuesOf(int i) {
    return {i,
            "unit_" + std::to_string(i),
            i % 100,
            static_cast<float>(i % 997) / 7.0f,
            i % 3 == 0,
            "Title \"" + std::to_string(i * 7) + "\"",
            i * 31 - 50000,
            1.5f + static_cast<float>(i % 13)};
}

void FillTable(ListContainer<Row>& table) {
    for (int i = 0; i < RowCount; ++i) {
        Values v = ValuesOf(i);
        auto row = std::make_shared<Row>();
        row->id->SetAsIntWithoutNotify(v.id);
        row->name->SetData(v.name);
        row->level->SetAsIntWithoutNotify(v.level);
        row->ratio->SetAsFloatWithoutNotify(v.ratio);
        row->active->SetData(v.active);
        row->title->SetData(v.title);
        row->score->SetAsIntWithoutNotify(v.score);
        row->speed->SetAsFloatWithoutNotify(v.speed);
        table.Add(row);
    }
}

nlohmann::json MakeJson() {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < RowCount; ++i) {
        Values v = ValuesOf(i);
        nlohmann::json row = nlohmann::json::object();
        row["id"] = v.id;
        row["name"] = v.name;
        row["level"] = v.level;
        row["ratio"] = v.ratio;
        row["active"] = v.active;
        row["title"] = v.title;
        row["score"] = v.score;
        row["speed"] = v.speed;
        rows.push_back(std::move(row));
    }
    return rows;
}

void BM_DataStoreTextWriteAndRead(benchmark::State& state) {
    ListContainer<Row> table;
    FillTable(table);
    auto& json = KesUtil::Json::JsonConvertor::GetInstance();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text;
        table.BuildFormattedString(text, json);
        ListContainer<Row> copy;
        int counter = 0;
        copy.BuildVariable(text, counter, json);
        bytes = text.size();
        benchmark::DoNotOptimize(copy.Count());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DataStoreTextWriteAndRead)->Unit(benchmark::kMillisecond);

void BM_NlohmannDumpAndParse(benchmark::State& state) {
    auto rows = MakeJson();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = rows.dump();
        auto copy = nlohmann::json::parse(text);
        bytes = text.size();
        benchmark::DoNotOptimize(copy.size());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_NlohmannDumpAndParse)->Unit(benchmark::kMillisecond);

// A row whose extra column holds `levels` objects that each hold an empty object under a and then a
// again: the present empty object reads the next level in place and, where that fails, a new cell is
// built from the same position. Cut short, every level fails; closed, the innermost one does. Up to
// 256 levels the text stays within the nesting cap of 512.
std::string RepeatedKeyTable(int levels, bool closed) {
    std::string text = R"({"data":[{"id":1,"x":)";
    for (int i = 0; i < levels; ++i)
        text += R"({"a":{},"a":)";
    if (!closed) return text + R"({"a":x)";
    text += "1";
    text.append(static_cast<size_t>(levels), '}');
    return text + "}]}";
}

void RepeatedKeys(benchmark::State& state, bool closed) {
    Core::TableServiceCore::SetLoaded(true);
    const std::string text = RepeatedKeyTable(static_cast<int>(state.range(0)), closed);
    auto& json = KesUtil::Json::JsonConvertor::GetInstance();
    for (auto _ : state) {
        TableContainer<RecordContainer> table("repeated");
        int counter = 0;
        try {
            table.BuildVariable(text, counter, json);
        } catch (const std::exception&) {
        }
        benchmark::DoNotOptimize(table.Count());
    }
    state.SetComplexityN(static_cast<int64_t>(text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_RepeatedKeyTextCutShort(benchmark::State& state) {
    RepeatedKeys(state, false);
}
BENCHMARK(BM_RepeatedKeyTextCutShort)
    ->RangeMultiplier(2)
    ->Range(16, 256)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_RepeatedKeyTextClosed(benchmark::State& state) {
    RepeatedKeys(state, true);
}
BENCHMARK(BM_RepeatedKeyTextClosed)
    ->RangeMultiplier(2)
    ->Range(16, 256)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// Past the nesting cap the text fails with the depth error, however deep it goes.
void BM_RepeatedKeyTextPastTheCap(benchmark::State& state) {
    RepeatedKeys(state, true);
}
BENCHMARK(BM_RepeatedKeyTextPastTheCap)->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);

} // namespace
