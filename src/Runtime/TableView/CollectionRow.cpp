/*
 * Measures the table width, gathers a row's cells and, for each fill, binds records to them and
 * spreads the visible ones over the columns. The width is a static shared by all collection rows,
 * so one measurement sets the grid unit for the whole table. SetData reads both that width and the
 * Cells list, so InitializeCells has to have prepared them first. The data source supplies the
 * arrangement, while the cell function supplies the records.
 */
#include "Runtime/TableView/CollectionRow.h"

#include "Runtime/CameraScaler/CameraScaler.h"
#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace KesUtil::TableView {

using CameraScaler::CameraScaler;

// The subscription id and the scratch list are left at their defaults. A copied id would make the
// copy's OnDestroy cancel the original's subscription.
CollectionRow::CollectionRow(const CollectionRow& other)
    : TableRow(other), verticals(other.verticals), tableContentRectTransform(other.tableContentRectTransform) {}

void CollectionRow::UpdateWidth() {
    // Without scroll content the old width stays, which may still be -1.
    if (const engine::RectTransform* content = tableContentRectTransform.get()) {
        WIDTH = engine::RectTransformUtility::CalculateRelativeRectTransformBounds(*content).size().x;
    }
}

void CollectionRow::InitializeCells() {
    if (CameraScaler* scaler = CameraScaler::Instance()) {
        // An id of 0 means not subscribed, so a repeated call does not subscribe twice.
        if (screenSizeSubscription == 0) {
            // The callback holds a Ref and tests it before use, since the scaler may call after
            // this row is destroyed.
            const engine::Ref<CollectionRow> self(this);
            screenSizeSubscription = scaler->SubscribeChangedScreenSize(
                [self] {
                    if (self) self->UpdateWidth();
                },
                true);
        }
    }
    engine::VerticalLayoutGroup* first = verticals.empty() ? nullptr : verticals.front().get();
    MakeCells(first ? first->transform() : nullptr);
    // Searches the row itself only when MakeCells has left the list empty, so that cells placed by
    // hand in any column are still found.
    if (Cells.empty()) {
        for (TableCell* cell : GetComponentsInChildren<TableCell>())
            Cells.emplace_back(cell);
    }
    cellCount = static_cast<int>(Cells.size());
    // Covers the case where no screen size callback has measured the width yet.
    if (WIDTH < 0) UpdateWidth();
    if (engine::RectTransform* rect = gameObject()->rectTransform()) {
        // Only the height changes: a table width of 900 gives a row 300 high.
        rect->SetSizeDelta({rect->sizeDelta().x, WIDTH / 3});
    }
}

void CollectionRow::SetData(int startCellIndex, const CellDataFunc& cellDataFunc, ITableViewDataSource& dataSource) {
    const int shown = dataSource.GetCellCountInRow(RowIndex);
    const CollectionRowData& arrangement = dataSource.GetArrangeInfoInRow(RowIndex);
    const int columnCount = static_cast<int>(verticals.size());
    for (int c = 0; c < columnCount; ++c) {
        engine::VerticalLayoutGroup* column = verticals[static_cast<size_t>(c)].get();
        if (!column) continue;
        // All three tests are needed: the two bounds keep the index inside Data, and the emptiness
        // test protects the front() call below.
        const bool used = c < arrangement.VerticalCount && c < static_cast<int>(arrangement.Data.size()) &&
                          !arrangement.Data[static_cast<size_t>(c)].empty();
        column->gameObject()->SetActive(used);
        if (!used) continue;
        if (engine::RectTransform* rect = column->gameObject()->rectTransform()) {
            // The first pair alone decides the width of the column: with WIDTH 900 and x = 2 it
            // becomes 600.
            const float units = static_cast<float>(arrangement.Data[static_cast<size_t>(c)].front().x);
            rect->SetSizeDelta({WIDTH / 3 * units, rect->sizeDelta().y});
        }
    }

    shownCells.clear();
    for (int i = 0; i < static_cast<int>(Cells.size()); ++i) {
        TableCell* cell = Cells[static_cast<size_t>(i)].get();
        if (!cell) continue;
        // Cells past the row's count are not asked for. Within the count, the function may still
        // return none, as at the end of the list, and the cell is then hidden in the same way.
        RecordPtr record = i < shown ? cellDataFunc(startCellIndex + i, RowIndex, i) : nullptr;
        if (record) {
            cell->gameObject()->SetActive(true);
            cell->SetModel(std::move(record));
            shownCells.push_back(cell);
        } else {
            cell->gameObject()->SetActive(false);
        }
    }

    // Deal the shown cells into the columns: each column takes one cell per pair of its arrangement.
    // Cells beyond the arrangement's columns stay where they are.
    int column = 0;
    // Counts the cells already placed in the current column. With columns of 1 and 2 pairs, the
    // first cell fills column 0, the next two go to column 1, and then column reaches 2 and the
    // loop ends.
    int slot = 0;
    const int dealt =
        std::min<int>(arrangement.VerticalCount, std::min<int>(columnCount, static_cast<int>(arrangement.Data.size())));
    for (TableCell* cell : shownCells) {
        if (column >= dealt) break;
        // A missing column still uses up its share of the cells, so the later columns get the ones
        // meant for them.
        if (engine::VerticalLayoutGroup* target = verticals[static_cast<size_t>(column)].get()) {
            cell->transform()->SetParent(target->transform(), true);
        }
        const int pairs = static_cast<int>(arrangement.Data[static_cast<size_t>(column)].size());
        if (slot < pairs - 1) {
            ++slot;
        } else {
            ++column;
            slot = 0;
        }
    }
    // Raised last, so listeners find the cells bound and already in their columns.
    OnCreateFunction.Invoke(*this);
}

void CollectionRow::OnDestroy() {
    // Copied rows leave here, as they hold no subscription of their own.
    if (screenSizeSubscription == 0) return;
    if (CameraScaler* scaler = CameraScaler::Instance()) scaler->UnsubscribeChangedScreenSize(screenSizeSubscription);
    screenSizeSubscription = 0;
}

} // namespace KesUtil::TableView
