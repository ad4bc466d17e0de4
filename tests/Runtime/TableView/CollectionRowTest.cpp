/*
 * Tests a table row that lays out several cells as a grid of columns. The fixture builds a camera
 * scaler, a table view and a row template with three columns, then starts the table with that
 * template. The row derives its grid unit from the table width, copies its one cell as often as
 * needed and, for each arrangement, sizes the columns and deals the cells into them. The width is
 * kept in a static shared by all rows, so it is reset around each test.
 */
#include "TableViewFixture.h"

#include "Runtime/CameraScaler/CameraScaler.h"
#include "Runtime/TableView/CollectionRow.h"

#include <gtest/gtest.h>

namespace table_test::Runtime_TableView_CollectionRowTest {
namespace {

using KesUtil::CameraScaler::CameraScaler;
using KesUtil::TableView::CollectionRow;
using KesUtil::TableView::CollectionRowData;
using Column = CollectionRowData::Column;

// A vertical view whose default row is a collection row of three columns, under a camera scaler.
class CollectionRowTest : public TableViewFixture {
protected:
    void SetUp() override {
        // Without this reset a width left by another test could be taken for the current one.
        CollectionRow::WIDTH = -1;
        engine::GameObject* scalerObject = engine::GameObject::Create("Scaler");
        // The scaler is inactive until its camera and reference resolution are set, so that it
        // does not start on unset fields.
        scalerObject->SetActive(false);
        scaler = scalerObject->AddComponent<CameraScaler>();
        scaler->mainCamera = engine::Camera::main();
        scaler->referenceResolution = {1080, 1920};
        scalerObject->SetActive(true);

        Build({.vertical = true, .size = {1080, 1920}});
        engine::GameObject* rowObject = engine::GameObject::CreateRect("Collection", templates);
        // The height of 100 is only a starting value; the tests expect the row to replace it with
        // one grid unit.
        rowObject->rectTransform()->SetSizeDelta({1080, 100});
        auto* element = rowObject->AddComponent<engine::LayoutElement>();
        auto* columns = rowObject->AddComponent<engine::HorizontalLayoutGroup>();
        columns->childControlWidth = false;
        columns->childForceExpandWidth = false;
        row = rowObject->AddComponent<CollectionRow>();
        row->LayoutElement = element;
        row->cellCount = 3;
        row->tableContentRectTransform = content;
        for (int c = 0; c < 3; ++c) {
            engine::GameObject* column =
                engine::GameObject::CreateRect("Column" + std::to_string(c), rowObject->transform());
            auto* stack = column->AddComponent<engine::VerticalLayoutGroup>();
            // All columns are registered, but only the first gets a cell, which serves as the
            // pattern for the copies.
            row->verticals.emplace_back(stack);
            if (c != 0) continue;
            engine::GameObject* cell = engine::GameObject::CreateRect("Cell", column->transform());
            auto* tableCell = cell->AddComponent<TableCell>();
            // The cell's references are wired by hand here, before the row copies it.
            tableCell->RectTransform = cell->rectTransform();
            cell->AddComponent<CellLabel>();
        }
        table = Start({row});
    }

    void TearDown() override { CollectionRow::WIDTH = -1; }

    // Counts active cells only, unlike childCount, as spare cells stay in the hierarchy switched
    // off.
    static int CellsUnder(const engine::VerticalLayoutGroup& column) {
        int count = 0;
        for (engine::Transform* child : column.transform()->children()) {
            if (child->gameObject()->activeSelf() && child->GetComponent<TableCell>()) ++count;
        }
        return count;
    }

    CameraScaler* scaler = nullptr;
    CollectionRow* row = nullptr;
    TableView* table = nullptr;
};

TEST_F(CollectionRowTest, TheGridUnitIsAThirdOfTheTableWidth) {
    EXPECT_FLOAT_EQ(CollectionRow::WIDTH, 1080);
    EXPECT_FLOAT_EQ(row->gameObject()->rectTransform()->sizeDelta().y, 360) << "one grid unit square";
    EXPECT_FLOAT_EQ(table->GetDefaultRowHeight(), 360);
    EXPECT_EQ(row->Cells.size(), 3u) << "copies of the first cell, made in the first column";
    EXPECT_EQ(row->verticals[0]->transform()->childCount(), 3);

    // Resizing the view is followed by setting the same reference resolution again, which makes
    // the scaler fit anew; that is the moment the width is taken over. The grid unit would then be
    // 900 / 3 = 300.
    viewObject->rectTransform()->SetSizeDelta({900, 1920});
    scaler->SetReferenceResolution({1080, 1920});
    EXPECT_FLOAT_EQ(CollectionRow::WIDTH, 900) << "the width follows each fitting of the scaler";
}

// Row 0: one cell two units high beside a column of two cells one unit high and two units wide;
// row 1: one cell across the whole width.
TEST_F(CollectionRowTest, AnArrangementSizesTheColumnsAndDealsTheCellsIntoThem) {
    // The four items are dealt in order: three to the first arrangement and the last one to the
    // second. Each pair in a Column is a cell's width and height in grid units of 360.
    const auto items = MakeItems(4);
    table->SetDBSource<Item>(items, [] {
        return std::vector<CollectionRowData>{
            CollectionRowData(Column{{1, 2}}, Column{{2, 1}, {2, 1}}),
            CollectionRowData(Column{{3, 1}}),
        };
    });
    table->ReloadData();
    world.Step();
    // In row 0 the first column is 1 * 360 wide and the second 2 * 360 = 720. Both are 720 high,
    // one through a single cell of two units, the other through two cells of one unit. Row 1 holds
    // one cell of 3 * 360 = 1080 by 360. Zeros stand for hidden columns, whose width and cells are
    // not checked.
    struct Case {
        int row;
        float height;
        bool columnShown[3];
        float columnWidth[3];
        int cellsInColumn[3];
        std::vector<int> ids;
    };
    const Case cases[] = {
        {0, 720, {true, true, false}, {360, 720, 0}, {1, 2, 0}, {0, 1, 2}},
        {1, 360, {true, false, false}, {1080, 0, 0}, {1, 0, 0}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        const auto* shown = dynamic_cast<const CollectionRow*>(table->GetRow(c.row));
        ASSERT_NE(shown, nullptr);
        // The two scroll positions are the row's far and near edges, so their difference is the
        // height the table has reserved for it.
        EXPECT_FLOAT_EQ(table->GetScrollYForRow(c.row, false) - table->GetScrollYForRow(c.row, true), c.height);
        for (int column = 0; column < 3; ++column) {
            const engine::VerticalLayoutGroup& stack = *shown->verticals[static_cast<size_t>(column)];
            EXPECT_EQ(stack.gameObject()->activeSelf(), c.columnShown[column]) << "column " << column;
            if (!c.columnShown[column]) continue;
            EXPECT_FLOAT_EQ(stack.gameObject()->rectTransform()->sizeDelta().x, c.columnWidth[column]);
            EXPECT_EQ(CellsUnder(stack), c.cellsInColumn[column]) << "column " << column;
        }
        std::vector<int> ids;
        // Cells lists them in item order across the columns, and those the arrangement does not
        // need are inactive and skipped.
        for (const auto& cell : shown->Cells) {
            if (cell->gameObject()->activeSelf()) ids.push_back(IdOf(cell->Model().get()));
        }
        EXPECT_EQ(ids, c.ids);
    }
}

} // namespace
} // namespace table_test::Runtime_TableView_CollectionRowTest
