/*
 * Builds a table view from nothing inside a test world, so that a test can scroll it and read
 * which records its rows show. A test calls Build, then AddTemplate, then Start: AddTemplate reads
 * the shape Build stored, and Start activates the object Build left inactive. Records from
 * MakeItems carry consecutive ids, CellLabel keeps the id it was last bound to, and RowsInContent
 * and Drawing lead a test from the content to that id. The pointers to the view and its parts stay
 * null until Build or Start fills them.
 */
#pragma once

#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/ListContainer.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/TableView/EventControlledScrollRect.h"
#include "Runtime/TableView/ITableCellWithBinder.h"
#include "Runtime/TableView/TableCell.h"
#include "Runtime/TableView/TableDataSourceAuto.h"
#include "Runtime/TableView/TableRow.h"
#include "Runtime/TableView/TableView.h"
#include "Runtime/Tween/KesTween.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace table_test {

using KesDB::Container::IRecordContainer;
using KesDB::Container::ListContainer;
using KesUtil::TableView::TableCell;
using KesUtil::TableView::TableRow;
using KesUtil::TableView::TableView;

// A record of the lists the tests show: an id and a name.
class Item : public KesDB::Container::RecordContainer {
public:
    // An empty text is replaced by a name made from the id, so Item(7) is named "Item 7". Inside
    // the initializers `id` means the parameter, not the member.
    explicit Item(int id = 0, std::string text = "")
        : id(std::make_shared<KesDB::Variable::IntVariable>(id)),
          name(std::make_shared<KesDB::Variable::StringVariable>(text.empty() ? "Item " + std::to_string(id)
                                                                              : std::move(text))) {
        // The parameter hides the member here, so `this->` is needed to register the shared
        // variable and not the int.
        AddManagedColumn("id", this->id);
        AddManagedColumn("name", name);
    }

    std::shared_ptr<KesDB::Variable::IntVariable> id;
    std::shared_ptr<KesDB::Variable::StringVariable> name;
};

using Items = ListContainer<Item>;

// Ids run from firstId upwards without gaps. With firstId 0 an item's id equals its index, which
// lets tests compare a shown id directly with a row number.
inline std::shared_ptr<Items> MakeItems(int count, int firstId = 0) {
    auto items = std::make_shared<Items>();
    for (int i = 0; i < count; ++i)
        items->Add(std::make_shared<Item>(firstId + i));
    return items;
}

// A null record or one of another type fails the cast and gives -1, so -1 must not be used as an
// item's id.
inline int IdOf(const IRecordContainer* record) {
    const auto* item = dynamic_cast<const Item*>(record);
    return item ? item->id->AsInt() : -1;
}

// The drawing beside a cell: writes the bound item's name into its label and counts its calls.
class CellLabel : public engine::Component, public KesUtil::TableView::ITableCellWithBinder {
public:
    engine::Ref<engine::Text> label;
    int binds = 0;
    int unbinds = 0;
    // Ids in the order the cells were unbound, repeated if a record is unbound more than once.
    std::vector<int> unboundIds;
    std::string lastMessage;
    // It is -1 before the first Bind, after an Unbind, and while the bound record is not an Item.
    int shownId = -1;

    void Bind(IRecordContainer* data, const std::string& message) override {
        ++binds;
        lastMessage = message;
        shownId = IdOf(data);
        // A drawing without a label still counts its calls and keeps the id; just the text is
        // skipped.
        if (engine::Text* text = label.get()) {
            const auto* item = dynamic_cast<const Item*>(data);
            text->text = item ? item->name->AsString() : "";
        }
    }
    void Unbind(IRecordContainer* data, const std::string&) override {
        ++unbinds;
        unboundIds.push_back(IdOf(data));
        shownId = -1;
    }
};

// How a test view is laid out: its axis, size, the layout's spacing and paddings.
struct ViewShape {
    bool vertical = true;
    engine::Vector2 size{1080, 1920};
    float spacing = 0;
    // Left, right, top, bottom: {0, 0, 50, 150} puts 50 before the first row of a vertical view
    // and 150 after the last.
    engine::RectOffset padding{};
};

// A world with a camera, an overlay canvas of 1080 x 1920 and, once built, one table view on an
// event-controlled scroll view with its templates beside the content.
class TableViewFixture : public ::testing::Test {
protected:
    TableViewFixture() {
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->transform()->SetPosition({0, 0, -10});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->orthographicSize = 9.6f;
        // Black differs from the view's own dark background, so a screenshot can tell the view
        // from what lies around it.
        camera->backgroundColor = engine::Color::black;
        engine::GameObject* canvasObject = engine::GameObject::CreateRect("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::CanvasScaler>();
        canvas = canvasObject->transform();
    }

    // The default pool is set through a static call and would outlast the test, so it is cleared
    // here. The destructor body runs before the members go, so the world still exists at this
    // point.
    ~TableViewFixture() override { KesUtil::Tween::KesTween::SetDefaultPool(nullptr); }

    // The view's object (inactive until Start), its scroll view, content and layout group.
    void Build(const ViewShape& shape) {
        // Kept for AddTemplate, which needs the axis and the size across it.
        this->shape = shape;
        viewObject = engine::GameObject::CreateRect("TableView", canvas);
        viewObject->SetActive(false);
        viewObject->rectTransform()->SetSizeDelta(shape.size);
        viewObject->AddComponent<engine::Image>()->color = {0.12f, 0.12f, 0.16f, 1};
        viewObject->AddComponent<engine::RectMask2D>();
        scroll = viewObject->AddComponent<KesUtil::TableView::EventControlledScrollRect>();
        scroll->horizontal = !shape.vertical;
        scroll->vertical = shape.vertical;
        engine::GameObject* contentObject = engine::GameObject::CreateRect("Content", viewObject->transform());
        content = contentObject->rectTransform();
        if (shape.vertical) {
            // Anchored along the top edge with the pivot there too, so the content is as wide as
            // the view and grows downwards when its height is set.
            content->SetAnchorMin({0, 1});
            content->SetAnchorMax({1, 1});
            content->SetPivot({0.5f, 1});
            content->SetSizeDelta({0, 0});
            layout = contentObject->AddComponent<engine::VerticalLayoutGroup>();
            // Rows keep their own size along the scroll axis. With forced expansion, spare room
            // would be shared out among them and the expected distances would no longer hold.
            layout->childForceExpandHeight = false;
        } else {
            // The same arrangement turned on its side: as high as the view, growing to the right
            // from the left edge.
            content->SetAnchorMin({0, 0});
            content->SetAnchorMax({0, 1});
            content->SetPivot({0, 0.5f});
            content->SetSizeDelta({0, 0});
            layout = contentObject->AddComponent<engine::HorizontalLayoutGroup>();
            layout->childForceExpandWidth = false;
        }
        layout->spacing = shape.spacing;
        layout->padding = shape.padding;
        scroll->content = content;
        // Templates hang beside the content, not in it, so the layout group does not place them
        // and RowsInContent does not count them.
        templates = engine::GameObject::CreateRect("Templates", viewObject->transform())->transform();
    }

    // A row template of `size` along the scroll axis with `cells` cells side by side (none for 0),
    // each with a label drawn by CellLabel.
    TableRow* AddTemplate(const std::string& name, const std::string& reuseIdentifier, float size, int cells = 1,
                          engine::Color color = {0.2f, 0.3f, 0.5f, 1}) {
        engine::GameObject* row = engine::GameObject::CreateRect(name, templates);
        // Across the scroll axis a template takes the full size of the view: on a horizontal view
        // of 1080 x 400, size 300 gives 300 x 400.
        row->rectTransform()->SetSizeDelta(shape.vertical ? engine::Vector2(shape.size.x, size)
                                                          : engine::Vector2(size, shape.size.y));
        auto* element = row->AddComponent<engine::LayoutElement>();
        auto* cellLayout = row->AddComponent<engine::HorizontalLayoutGroup>();
        cellLayout->spacing = 8;
        cellLayout->padding = {8, 8, 4, 4};
        auto* tableRow = row->AddComponent<TableRow>();
        tableRow->LayoutElement = element;
        tableRow->ReuseIdentifier = reuseIdentifier;
        tableRow->cellCount = cells;
        // With no cells there is nothing to draw, so the row comes back without a cell or label.
        if (cells == 0) return tableRow;
        // One cell object is built whatever `cells` says; the number itself is carried by
        // cellCount.
        engine::GameObject* cell = engine::GameObject::CreateRect("Cell", row->transform());
        cell->AddComponent<engine::Image>()->color = color;
        auto* tableCell = cell->AddComponent<TableCell>();
        tableCell->RectTransform = cell->rectTransform();
        auto* drawing = cell->AddComponent<CellLabel>();
        engine::GameObject* labelObject = engine::GameObject::CreateRect("Label", cell->transform());
        labelObject->rectTransform()->SetAnchorMin({0, 0});
        labelObject->rectTransform()->SetAnchorMax({1, 1});
        // Stretched over the cell and 16 narrower and 8 lower than it, which leaves a margin
        // around the text.
        labelObject->rectTransform()->SetSizeDelta({-16, -8});
        auto* label = labelObject->AddComponent<engine::Text>();
        label->fontSize = 40;
        label->alignment = engine::TextAnchor::MiddleCenter;
        // White text stands out from the cell colours, which the screenshot test uses to find the
        // names.
        label->color = engine::Color::white;
        label->raycastTarget = false;
        drawing->label = label;
        return tableRow;
    }

    // Adds the view and starts it; the first template added is the default one.
    TableView* Start(const std::vector<TableRow*>& rowTemplates) {
        view = viewObject->AddComponent<TableView>();
        // The templates have to be in the list before the object is activated below, because
        // activation is what starts the view.
        for (TableRow* row : rowTemplates)
            view->tableRows.emplace_back(row);
        viewObject->SetActive(true);
        return view;
    }

    // The row objects under the content, between the two paddings, in sibling order.
    std::vector<TableRow*> RowsInContent() const {
        std::vector<TableRow*> rows;
        // Children without a TableRow, such as the two paddings, are passed over, so the result
        // may be shorter than childCount().
        for (engine::Transform* child : content->children()) {
            if (TableRow* row = child->GetComponent<TableRow>()) rows.push_back(row);
        }
        return rows;
    }

    // Looked up by name on each call. Build makes no such object, so call this once the view has
    // started.
    engine::Transform* Parked() const { return viewObject->transform()->Find("ReusableRows"); }

    // A cell index outside the row's cells throws std::out_of_range from at(); an empty cell
    // reference gives null. Callers use the result unchecked, so they must ask for a cell that
    // exists.
    static CellLabel* Drawing(const TableRow& row, int cell = 0) {
        const TableCell* tableCell = row.Cells.at(static_cast<size_t>(cell)).get();
        return tableCell ? tableCell->GetComponent<CellLabel>() : nullptr;
    }

    // Declared before the other members so that it is ready when the constructor creates the
    // camera and canvas.
    engine::test::TestWorld world;
    engine::Transform* canvas = nullptr;
    ViewShape shape;
    engine::GameObject* viewObject = nullptr;
    KesUtil::TableView::EventControlledScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    // Held by the common base class, so spacing and padding are set the same way for both axes.
    engine::HorizontalOrVerticalLayoutGroup* layout = nullptr;
    engine::Transform* templates = nullptr;
    TableView* view = nullptr;
};

} // namespace table_test
