/*
 * Checks rows and cells as they end up in the view: where they lie, how high they are, which
 * record a cell draws, when it draws again and what a click runs. Most tests build a view from row
 * templates, bind a list, reload and then look at the live row objects. The drawing component in a
 * cell keeps the id it shows and the number of its binds, and tests compare that number before and
 * after a change. Scrolling is followed by world steps before rows are looked at.
 */
#include "TableViewFixture.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <functional>

namespace table_test::Runtime_TableView_TableRowTest {
namespace {

using KesUtil::TableView::Range;
using KesUtil::TableView::TableDataSourceAuto;

using TableRowTest = TableViewFixture;

// The distance from the content's top edge to the row's top edge, and the row's height, as laid out.
struct Placement {
    float top;
    float height;
};
// Corner 1 is an upper corner and corner 0 the lower one on the same side. World y grows upward,
// so content top minus row top gives a distance that grows downward, like the scroll distance.
Placement PlacementIn(const engine::RectTransform& content, const TableRow& row) {
    engine::Vector3 contentCorners[4];
    engine::Vector3 rowCorners[4];
    content.GetWorldCorners(contentCorners);
    row.gameObject()->rectTransform()->GetWorldCorners(rowCorners);
    return {contentCorners[1].y - rowCorners[1].y, rowCorners[1].y - rowCorners[0].y};
}

// Head row (250), data rows, foot row (180), with spacing 10 and paddings 20 and 30: every row
// starts after the rows before it and their spacing, is laid out where it starts and as high as it
// is, also once the rows above it are only the top padding.
TEST_F(TableRowTest, MixedRowHeightsWithHeadAndFootRowsAreSizedAndPlaced) {
    // `heights` is handed to the table, and left empty it lets the templates decide. `expected`
    // states the same heights independently of the list, from the row and the total row count.
    struct Case {
        const char* what;
        std::function<float(TableView&, const TableView::ListPtr<Item>&, int)> heights;
        std::function<float(int row, int rows)> expected;
    };
    const Case cases[] = {
        {"templates", {}, [](int row, int rows) { return row == 0          ? 250.0f
                                                         : row == rows - 1 ? 180.0f
                                                                           : 100.0f; }},
        {"height function",
         [](TableView&, const TableView::ListPtr<Item>& list, int row) {
             // The foot row's index is the element count plus one, because the head takes row 0:
             // 41 for 40 elements. Data rows cycle through 80, 110, 140 and 170, so neighbours
             // differ and an error in adding up heights shows.
             return row == 0 ? 60.0f : row == list->Count() + 1 ? 90.0f : 80.0f + 30.0f * static_cast<float>(row % 4);
         },
         [](int row, int rows) {
             return row == 0 ? 60.0f : row == rows - 1 ? 90.0f : 80.0f + 30.0f * static_cast<float>(row % 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build({.vertical = true, .size = {1080, 1200}, .spacing = 10, .padding = {0, 0, 20, 30}});
        TableView* table = Start(
            {AddTemplate("Row", "tableRow", 100), AddTemplate("Head", "head", 250), AddTemplate("Foot", "foot", 180)});
        const auto items = MakeItems(40);
        table->SetDBSource<Item>(items, "head", "foot", c.heights);
        table->ReloadData();
        // 40 elements at one cell a row, plus head and foot.
        const int rows = 42;
        // Where each row starts and ends; a row's size counts the spacing before it, so the
        // distance "above" a row is where the row before it ends.
        std::vector<float> starts;
        float start = 0;
        for (int row = 0; row < rows; ++row) {
            starts.push_back(start);
            start += c.expected(row, rows) + 10;
        }
        // The loop adds spacing after the last row too, which is taken off here. With the
        // templates this is 250 + 40 * 100 + 180 + 41 * 10 = 4840, and the paddings make the
        // content 4890 high.
        const float total = start - 10;
        EXPECT_FLOAT_EQ(content->sizeDelta().y, total + 20 + 30);
        for (int row = 0; row < rows; ++row) {
            const float end = starts[static_cast<size_t>(row)] + c.expected(row, rows);
            // These distances leave out the top padding: with the templates, row 1 starts at 260,
            // so it is 360 including the row and 250 without it.
            ASSERT_FLOAT_EQ(table->GetScrollYForRow(row, false), end) << "row " << row;
            ASSERT_FLOAT_EQ(table->GetScrollYForRow(row, true), row == 0 ? 0 : starts[static_cast<size_t>(row)] - 10);
        }
        // The top, a place in between and the farthest scroll position, which is the content
        // height minus the view's 1200.
        for (float distance : {0.0f, 1700.0f, total + 50 - 1200}) {
            table->SetScrollDistance(distance);
            world.Step(2);
            const Range range = table->visibleRowRange();
            for (int row = range.from; row < range.from + range.count; ++row) {
                const TableRow* object = table->GetRow(row);
                ASSERT_NE(object, nullptr);
                const Placement placed = PlacementIn(*content, *object);
                // Unlike the scroll distances, the laid out position includes the top padding of
                // 20.
                EXPECT_NEAR(placed.top, 20 + starts[static_cast<size_t>(row)], 0.01f) << "row " << row;
                EXPECT_NEAR(placed.height, c.expected(row, rows), 0.01f) << "row " << row;
            }
        }
        EXPECT_EQ(table->GetRow(rows - 1)->ReuseIdentifier, "foot");
        EXPECT_FALSE(table->GetRow(rows - 1)->Cells[0]->gameObject()->activeSelf()) << "the foot row shows no data";
        // Row 0 is out of view after the last distance and has to be brought back before it can be
        // looked at.
        table->ScrollToRow(0);
        world.Step(2);
        EXPECT_EQ(table->GetRow(0)->ReuseIdentifier, "head");
        EXPECT_EQ(table->GetHeadRow(), table->GetRow(0));
        EXPECT_EQ(Drawing(*table->GetRow(1))->shownId, 0) << "data row 1 starts at element 0";
        engine::Destroy(viewObject);
        world.Step();
    }
}

TEST_F(TableRowTest, ARecordChangeRedrawsOnlyTheCellsBoundToIt) {
    Build({.vertical = true, .size = {1080, 400}});
    TableView* table = Start({AddTemplate("Row", "tableRow", 100, 3)});
    const auto items = MakeItems(30);
    table->SetDBSource<Item>(items);
    int reloads = 0;
    table->SubscribeReloadData([&] { ++reloads; });
    table->ReloadData();
    world.Step();
    // The view is 400 high, so rows 0 to 3 with three cells each are in view, and the drawing at
    // index i is cell i % 3 of row i / 3.
    std::vector<CellLabel*> drawings;
    for (int row = 0; row < 4; ++row) {
        for (int cell = 0; cell < 3; ++cell)
            drawings.push_back(Drawing(*table->GetRow(row), cell));
    }
    std::vector<int> before;
    for (const CellLabel* drawing : drawings) {
        EXPECT_EQ(drawing->lastMessage, "") << "binding draws once with an empty message";
        before.push_back(drawing->binds);
    }
    const TableRow* row1 = table->GetRow(1);

    // Element 4 is the second cell of row 1, so it is drawn by `drawings[4]`. The value is set
    // before the notification, since the cell draws during that call and must find the new name.
    Item& item = *items->Get(4);
    item.name->SetAsString("Renamed");
    item.NotifyChanged("name");

    // Every drawing is checked, not just the bound one, so a redraw of the whole row or table
    // would fail the test.
    for (size_t i = 0; i < drawings.size(); ++i) {
        const bool bound = drawings[i]->shownId == 4;
        EXPECT_EQ(drawings[i]->binds, before[i] + (bound ? 1 : 0)) << "cell " << i;
        if (bound) {
            EXPECT_EQ(drawings[i]->lastMessage, "name");
            EXPECT_EQ(drawings[i]->label->text, "Renamed");
        }
    }
    EXPECT_EQ(drawings[4]->shownId, 4);
    EXPECT_EQ(reloads, 1) << "no reload";
    EXPECT_EQ(table->GetRow(1), row1) << "the row stays the same object";
}

TEST_F(TableRowTest, AHiddenRowsCellsAreUnboundAndNoLongerRedraw) {
    Build({.vertical = true, .size = {1080, 300}});
    TableView* table = Start({AddTemplate("Row", "tableRow", 100)});
    const auto items = MakeItems(30);
    table->SetDBSource<Item>(items);
    table->ReloadData();
    world.Step();
    CellLabel* drawing = Drawing(*table->GetRow(0));
    // Moves the view to row 10, well past row 0. The row's cell object can be used for another
    // record by then, so the first entry of `unboundIds` is the one that belongs to item 0.
    table->SetScrollDistance(1000);
    world.Step(2);
    ASSERT_FALSE(drawing->unboundIds.empty());
    EXPECT_EQ(drawing->unboundIds.front(), 0) << "taken off with the record it showed";
    // Read after scrolling, so binds made while the rows moved are not mistaken for a reaction to
    // the change below.
    const int binds = drawing->binds;
    items->Get(0)->NotifyChanged("gone");
    EXPECT_EQ(drawing->binds, binds) << "item 0 is no longer drawn anywhere";
    EXPECT_FALSE(items->Get(0)->OnChangedValueActions()) << "no listener is left on the record";
}

// Seven elements in rows of three: the last row shows one cell and hides two; a record function
// that gives none for a middle cell hides just that cell.
TEST_F(TableRowTest, CellsWithoutARecordAreHidden) {
    Build({.vertical = true, .size = {1080, 400}});
    TableView* table = Start({AddTemplate("Row", "tableRow", 100, 3)});
    const auto items = MakeItems(7);
    table->SetDBSource<Item>(items);
    table->ReloadData();
    ASSERT_EQ(table->visibleRowRange(), (Range{0, 3}));
    const TableRow* last = table->GetRow(2);
    const bool expectedShown[] = {true, false, false};
    for (int cell = 0; cell < 3; ++cell)
        EXPECT_EQ(last->Cells[static_cast<size_t>(cell)]->gameObject()->activeSelf(), expectedShown[cell]);
    EXPECT_EQ(Drawing(*last, 0)->shownId, 6);

    TableRow* row = table->GetRow(0);
    // The function gets the element index, the row and the place in the row. Returning null for
    // place 1 must not shift the cells after it: the third cell keeps index 2 and its own record.
    row->SetData(
        0, [&](int index, int, int order) { return order == 1 ? nullptr : TableRow::RecordPtr(items->Get(index)); },
        *table->DataSource());
    EXPECT_TRUE(row->Cells[0]->gameObject()->activeSelf());
    EXPECT_FALSE(row->Cells[1]->gameObject()->activeSelf());
    EXPECT_TRUE(row->Cells[2]->gameObject()->activeSelf());
    EXPECT_EQ(row->Cells[2]->CellIndex, 2);
}

TEST_F(TableRowTest, ATemplateCopiesItsFirstCellUntilItHasCellCountCells) {
    Build({.vertical = true, .size = {1080, 400}});
    TableRow* row = AddTemplate("Row", "tableRow", 100, 3);
    // Starting the view is what fills up the template; the template itself is looked at
    // afterwards, not a row made from it. The original cell ends up last, and the order in `Cells`
    // has to match the sibling order.
    Start({row});
    ASSERT_EQ(row->Cells.size(), 3u);
    EXPECT_EQ(row->cellCount, 3);
    const char* names[] = {"Cell(Clone)", "Cell(Clone)", "Cell"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(row->Cells[static_cast<size_t>(i)]->gameObject()->name, names[i]) << "copies come first";
        EXPECT_EQ(row->Cells[static_cast<size_t>(i)]->transform()->GetSiblingIndex(), i);
    }
}

TEST_F(TableRowTest, ClickActionsRunByButtonNameWithTheCellsRecord) {
    Build({.vertical = true, .size = {1080, 400}});
    TableView* table = Start({AddTemplate("Row", "tableRow", 100)});
    table->SetDBSource<Item>(MakeItems(5));
    std::vector<int> clicked;
    // Registered before the rows are filled, while the second action below comes after the reload
    // and still reaches a row already in view.
    table->AddClickCellEvent("Buy", [&](IRecordContainer* record) { clicked.push_back(IdOf(record)); });
    table->ReloadData();
    TableCell* cell = table->GetRow(2)->Cells[0].get();
    cell->OnClicked("Buy");
    cell->OnClicked("Sell");
    table->AddClickCellEvent("Buy", [&](IRecordContainer* record) { clicked.push_back(100 + IdOf(record)); });
    table->GetRow(3)->Cells[0]->OnClicked("Buy");
    // Row 2 gives 2 through the first action; row 3 gives 103 through the second alone, without a
    // 3 from the replaced one.
    EXPECT_EQ(clicked, (std::vector<int>{2, 103})) << "unknown names do nothing; a later action replaces";
}

TEST_F(TableRowTest, ReloadCellsBindsEveryCellAgain) {
    Build({.vertical = true, .size = {1080, 400}});
    TableView* table = Start({AddTemplate("Row", "tableRow", 100)});
    table->SetDBSource<Item>(MakeItems(5));
    table->ReloadData();
    TableRow* row = table->GetRow(1);
    CellLabel* drawing = Drawing(*row);
    // The reload has already bound the cell, so only the difference counts.
    const int binds = drawing->binds;
    row->ReloadCells();
    EXPECT_EQ(drawing->binds, binds + 1);
    EXPECT_EQ(drawing->shownId, 1);
}

TEST_F(TableRowTest, ACellWithoutItsRectangleSaysSo) {
    engine::LogCapture log;
    // The error is expected and is logged while the component is added, so echoing is off just for
    // that step; the capture counts it all the same.
    engine::Debug::SetEcho(false);
    engine::GameObject* object = engine::GameObject::CreateRect("Loose", canvas);
    auto* cell = object->AddComponent<TableCell>();
    engine::Debug::SetEcho(true);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[TableView] Set Recttrasform in TableCell"), 1);
    auto item = std::make_shared<Item>(3);
    cell->SetModel(item);
    EXPECT_EQ(cell->Model(), item) << "the cell still works";
    EXPECT_EQ(cell->reuseIdentifier(), "TableCell");
}

} // namespace
} // namespace table_test::Runtime_TableView_TableRowTest
