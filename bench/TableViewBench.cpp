// Scrolling a table view of 10,000 records by one screen per frame, against a frame of the same
// scroll view holding only the rows in view as plain objects. The table's frame must stay within 2x
// the plain one and, once its pools are warm, allocate nothing per frame; "allocs/frame" counts every
// operator new during the timed frames.

#include "Runtime/DB/ListContainer.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/TableView/EventControlledScrollRect.h"
#include "Runtime/TableView/ITableCellWithBinder.h"
#include "Runtime/TableView/TableCell.h"
#include "Runtime/TableView/TableDataSourceAuto.h"
#include "Runtime/TableView/TableRow.h"
#include "Runtime/TableView/TableView.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include "AllocationCount.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using KesDB::Container::IRecordContainer;
using KesUtil::TableView::EventControlledScrollRect;
using KesUtil::TableView::TableCell;
using KesUtil::TableView::TableRow;
using KesUtil::TableView::TableView;

constexpr int RecordCount = 10000;
constexpr float RowHeight = 120;
constexpr float ScreenHeight = 1920;

class Item : public KesDB::Container::RecordContainer {
public:
    explicit Item(int id = 0) : name(std::make_shared<KesDB::Variable::StringVariable>("Item " + std::to_string(id))) {
        AddManagedColumn("name", name);
    }
    std::shared_ptr<KesDB::Variable::StringVariable> name;
};

// Draws a cell's record: its name into the cell's label.
class Label : public engine::Component, public KesUtil::TableView::ITableCellWithBinder {
public:
    engine::Ref<engine::Text> text;
    void Bind(IRecordContainer* data, const std::string&) override {
        if (const auto* item = dynamic_cast<const Item*>(data)) text->text = item->name->AsString();
    }
    void Unbind(IRecordContainer*, const std::string&) override {}
};

// A full-screen scroll view with a vertical layout in its content and a one-cell row template
// beside it; the view's object stays inactive until a variant finishes it.
struct Scene {
    engine::Engine engine;
    engine::GameObject* viewObject = nullptr;
    EventControlledScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    TableRow* row = nullptr;

    Scene() {
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->AddComponent<engine::Camera>();
        engine::GameObject* canvas = engine::GameObject::CreateRect("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        viewObject = engine::GameObject::CreateRect("TableView", canvas->transform());
        viewObject->SetActive(false);
        viewObject->rectTransform()->SetSizeDelta({1080, ScreenHeight});
        scroll = viewObject->AddComponent<EventControlledScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = engine::MovementType::Unrestricted;
        scroll->inertia = false;
        engine::GameObject* contentObject = engine::GameObject::CreateRect("Content", viewObject->transform());
        content = contentObject->rectTransform();
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        contentObject->AddComponent<engine::VerticalLayoutGroup>()->childForceExpandHeight = false;
        scroll->content = content;

        engine::GameObject* rowObject = engine::GameObject::CreateRect("Row", viewObject->transform());
        rowObject->rectTransform()->SetSizeDelta({1080, RowHeight});
        auto* element = rowObject->AddComponent<engine::LayoutElement>();
        element->preferredHeightValue = RowHeight;
        rowObject->AddComponent<engine::HorizontalLayoutGroup>();
        row = rowObject->AddComponent<TableRow>();
        row->LayoutElement = element;
        engine::GameObject* cell = engine::GameObject::CreateRect("Cell", rowObject->transform());
        cell->AddComponent<engine::Image>();
        cell->AddComponent<TableCell>()->RectTransform = cell->rectTransform();
        auto* label = cell->AddComponent<Label>();
        label->text = engine::GameObject::CreateRect("Text", cell->transform())->AddComponent<engine::Text>();
    }
};

std::shared_ptr<KesDB::Container::ListContainer<Item>> Items(int count) {
    auto items = std::make_shared<KesDB::Container::ListContainer<Item>>();
    for (int i = 0; i < count; ++i)
        items->Add(std::make_shared<Item>(i));
    return items;
}

void Report(benchmark::State& state, long long before) {
    state.counters["allocs/frame"] =
        static_cast<double>(allocation::Count() - before) / static_cast<double>(state.iterations());
}

// Each frame the table moves on by one screen (back to the top at the end): every row in view is
// parked and the next screen's rows are taken from the pool and filled with their records.
void BM_TableViewScrollOneScreenPerFrame(benchmark::State& state) {
    Scene scene;
    TableView* table = scene.viewObject->AddComponent<TableView>();
    table->tableRowDefault = scene.row;
    scene.viewObject->SetActive(true);
    table->SetDBSource<Item>(Items(RecordCount));
    table->ReloadData();
    const float end = table->scrollableDistance();
    float distance = 0;
    long long ownAllocations = 0;
    const auto next = [&] {
        distance = distance + ScreenHeight > end ? 0 : distance + ScreenHeight;
        // The table's own share of the frame: the move and the refresh that its late update runs
        // (which then finds nothing left to do in the frame).
        const long long start = allocation::Count();
        table->SetScrollDistance(distance);
        table->LateUpdate();
        ownAllocations += allocation::Count() - start;
        scene.engine.Tick();
    };
    // Warm up: two passes over the whole list fill the pools.
    for (int frame = 0; frame < 2 * RecordCount * RowHeight / ScreenHeight; ++frame)
        next();
    ownAllocations = 0;
    const long long before = allocation::Count();
    for (auto _ : state)
        next();
    Report(state, before);
    state.counters["table allocs/frame"] =
        static_cast<double>(ownAllocations) / static_cast<double>(state.iterations());
    state.counters["rows"] = table->visibleRowRange().count;
}
BENCHMARK(BM_TableViewScrollOneScreenPerFrame)->Unit(benchmark::kMicrosecond);

// The same scroll view holding as many rows as the table shows, each bound once to its record; each
// frame moves the content by one screen and back.
void BM_PlainScrollViewOfVisibleRows(benchmark::State& state) {
    Scene scene;
    scene.viewObject->SetActive(true);
    scene.row->gameObject()->SetActive(false);
    const auto items = Items(RecordCount);
    const int visible = static_cast<int>(ScreenHeight / RowHeight) + 1;
    for (int i = 0; i < visible; ++i) {
        TableRow* copy = engine::Instantiate(scene.row, scene.content);
        copy->gameObject()->SetActive(true);
        copy->InitializeCells();
        copy->Cells.front()->SetModel(items->Get(i));
    }
    scene.content->SetSizeDelta({0, visible * RowHeight});
    float offset = 0;
    const auto next = [&] {
        offset = offset == 0 ? ScreenHeight : 0;
        scene.content->SetAnchoredPosition({0, offset});
        scene.engine.Tick();
    };
    for (int frame = 0; frame < 100; ++frame)
        next();
    const long long before = allocation::Count();
    for (auto _ : state)
        next();
    Report(state, before);
    state.counters["rows"] = visible;
}
BENCHMARK(BM_PlainScrollViewOfVisibleRows)->Unit(benchmark::kMicrosecond);

} // namespace
