/*
 * Checks how a list becomes table rows: how many rows and cells there are, which element a row
 * starts at, how high it is and which template it takes. The tests query a source built on a view
 * whose row template sets the cells per row, except the last, which hands the list to the view and
 * reads the scroll position. A head row takes row 0 and so moves the data rows down by one. Head
 * and foot rows hold no element, so their start index is -1.
 */
#include "TableViewFixture.h"

#include <gtest/gtest.h>

namespace table_test::Runtime_TableView_TableDataSourceAutoTest {
namespace {

using KesUtil::TableView::CollectionRowData;
using KesUtil::TableView::TableDataSourceAuto;
using Source = TableDataSourceAuto<Item>;

class TableDataSourceAutoTest : public TableViewFixture {
protected:
    // A vertical view whose default row has `cells` cells, with head and foot templates beside it.
    TableView* MakeView(int cells) {
        Build({.vertical = true, .size = {1080, 1000}});
        return Start({AddTemplate("Row", "tableRow", 100, cells), AddTemplate("Head", "head", 250),
                      AddTemplate("Foot", "foot", 180)});
    }
};

TEST_F(TableDataSourceAutoTest, RowsCellsAndStartsFollowTheListAndTheRowTemplate) {
    struct Case {
        const char* what;
        int elements;
        int cellsPerRow;
        const char* head;
        const char* foot;
        std::vector<int> cellsInRows;
        std::vector<int> starts;
        int cellsInTable;
    };
    // Data rows are the elements divided by the cells per row, rounded up: 7 in threes gives 3
    // rows. The last of them still reports 3 cells although one element is left for it. The
    // table's cell count goes by elements instead, plus one each for head and foot: 5 elements and
    // a head make 6.
    const Case cases[] = {
        {"seven in rows of three", 7, 3, "", "", {3, 3, 3}, {0, 3, 6}, 7},
        {"an empty list with head and foot", 0, 3, "head", "foot", {0, 0}, {-1, -1}, 2},
        {"a head row shifts the data rows", 5, 2, "head", "", {0, 2, 2, 2}, {-1, 0, 2, 4}, 6},
        {"a foot row ends the rows", 4, 2, "", "foot", {2, 2, 0}, {0, 2, -1}, 5},
        {"a template without cells shows one element a row", 3, 0, "", "", {0, 0, 0}, {0, 1, 2}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableView* table = MakeView(c.cellsPerRow);
        Source source(*table, MakeItems(c.elements));
        source.SetHeadRow(c.head);
        source.SetFootRow(c.foot);
        ASSERT_EQ(source.GetRowCount(), static_cast<int>(c.cellsInRows.size()));
        EXPECT_EQ(source.GetNumberOfCellsForTableView(), c.cellsInTable);
        for (int row = 0; row < source.GetRowCount(); ++row) {
            EXPECT_EQ(source.GetCellCountInRow(row), c.cellsInRows[static_cast<size_t>(row)]) << "row " << row;
            EXPECT_EQ(source.GetStartDataIndex(row), c.starts[static_cast<size_t>(row)]) << "row " << row;
        }
        // Each case builds its own view, so the old one is destroyed and the world stepped before
        // the next is made.
        engine::Destroy(viewObject);
        world.Step();
    }
}

TEST_F(TableDataSourceAutoTest, HeadAndFootRowsShowNoDataAndTakeTheirTemplates) {
    TableView* table = MakeView(2);
    Source source(*table, MakeItems(3));
    source.SetHeadRow("head");
    source.SetFootRow("foot");
    // The arguments are element index, row and cell within the row. Three elements in pairs give
    // head row 0, data rows 1 and 2, and foot row 3, so an index that is valid in the list still
    // yields null when the row is the head or the foot.
    EXPECT_EQ(source.GetCellData(0, 0, 0), nullptr);
    EXPECT_EQ(source.GetCellData(0, 3, 0), nullptr);
    EXPECT_EQ(IdOf(source.GetCellData(2, 2, 0).get()), 2);
    EXPECT_EQ(source.GetCellData(3, 2, 1), nullptr) << "past the list";
    EXPECT_EQ(source.GetHeightForRowInTableView(0), 250);
    EXPECT_EQ(source.GetHeightForRowInTableView(1), 100);
    EXPECT_EQ(source.GetHeightForRowInTableView(3), 180);
    EXPECT_EQ(source.GetCellForRowInTableView(0)->ReuseIdentifier, "head");
    TableRow* foot = source.GetCellForRowInTableView(3);
    EXPECT_EQ(foot->ReuseIdentifier, "foot");
    EXPECT_EQ(foot->RowIndex, 3);
    EXPECT_EQ(source.GetCellForRowInTableView(1)->ReuseIdentifier, "tableRow");

    source.SetHeadRow(std::nullopt);
    EXPECT_TRUE(source.HasHeadRow()) << "an unset name is a head row of the default template";
    EXPECT_EQ(source.GetCellForRowInTableView(0)->ReuseIdentifier, "tableRow");
    EXPECT_EQ(source.GetHeightForRowInTableView(0), 100);
}

TEST_F(TableDataSourceAutoTest, ARowHeightFunctionSizesEveryRow) {
    TableView* table = MakeView(1);
    // The function takes precedence over the templates, also for head and foot: row 0 is 10 * (0 +
    // 3) = 30 high, not the head template's 250.
    Source source(*table, MakeItems(3), [](TableView&, const TableView::ListPtr<Item>& list, int row) {
        return 10.0f * (row + list->Count());
    });
    source.SetHeadRow("head");
    source.SetFootRow("foot");
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(source.GetHeightForRowInTableView(row), 10.0f * (row + 3)) << "row " << row;
}

// Arranged rows: the row count is the arrangement's, whatever the list holds; each row starts after
// the cells of the rows before it; a row is as many units high as its tallest column.
TEST_F(TableDataSourceAutoTest, AnArrangementDecidesRowsStartsAndHeights) {
    TableView* table = MakeView(3);
    Source source(*table, MakeItems(4));
    source.SetHeadRow("head");
    // Each number pair is one cell, and its second number is the cell's height in units. The first
    // arranged row has 1 + 2 = 3 cells, and its columns are 2 and 1 + 1 units high, so it is 2
    // units. The third has 3 cells and is 3 units high because of its last column.
    source.SetArrangeInfoBuilder([] {
        return std::vector<CollectionRowData>{
            CollectionRowData({{1, 2}}, CollectionRowData::Column{{1, 1}, {1, 1}}),
            CollectionRowData({{3, 1}}),
            CollectionRowData({{1, 1}}, CollectionRowData::Column{{1, 1}}, CollectionRowData::Column{{1, 3}}),
        };
    });
    source.ReloadData();
    ASSERT_EQ(source.GetRowCount(), 4);
    const int cells[] = {0, 3, 1, 3};
    const int starts[] = {-1, 0, 3, 4};
    const int units[] = {1, 2, 1, 3};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(source.GetCellCountInRow(row), cells[row]) << "row " << row;
        EXPECT_EQ(source.GetStartDataIndex(row), starts[row]) << "row " << row;
        if (row > 0) {
            EXPECT_EQ(source.GetHeightUnit(row), units[row]) << "row " << row;
        }
    }
    // Two units of the 100 high row template.
    EXPECT_EQ(source.GetHeightForRowInTableView(1), 200);
    EXPECT_EQ(source.GetCellData(4, 3, 0), nullptr) << "the list is shorter than the arrangement";
    // The way back from element to row: elements 0 to 2 lie in row 1, element 3 in row 2 and
    // elements 4 to 6 in row 3. The arrangement counts here, not the list, so 6 is found although
    // the list ends at 3.
    EXPECT_EQ(source.GetRowIndex(0), 1);
    EXPECT_EQ(source.GetRowIndex(3), 2);
    EXPECT_EQ(source.GetRowIndex(6), 3);
    EXPECT_EQ(source.GetRowIndex(7), 4) << "past the cells: the row count";

    // Without a builder a row is one unit high and takes its cell count from the template.
    Source plain(*table, MakeItems(4));
    EXPECT_EQ(plain.GetHeightUnit(0), 1);
    EXPECT_EQ(plain.GetArrangeInfoInRow(0).VerticalCount, 3);
}

TEST_F(TableDataSourceAutoTest, ScrollToFindsTheRowOfTheFirstMatch) {
    TableView* table = MakeView(2);
    table->SetDBSource<Item>(MakeItems(40), "head", "");
    table->ReloadData();
    int row = 0;
    // Element 17 in rows of two is in data row 17 / 2 = 8, and the head row makes that table row
    // 9. The distance is what lies above it: the head and eight data rows.
    table->ScrollTo<Item>([](Item* item) { return item && item->id->AsInt() == 17; }, row);
    EXPECT_EQ(row, 9) << "element 17 is in data row 8, after the head row";
    EXPECT_EQ(table->scrollDistance(), 250 + 8 * 100);
    // The row index is an output and is overwritten even when nothing matches, so the 9 from the
    // first call does not survive.
    table->ScrollTo<Item>([](Item*) { return false; }, row, 0);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(table->scrollDistance(), 1050) << "no match, no scroll";
}

} // namespace
} // namespace table_test::Runtime_TableView_TableDataSourceAutoTest
