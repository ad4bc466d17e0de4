/*
 * Fills the cells of one table row from data and passes the row's life cycle on to them. A
 * template is prepared once through InitializeCells; after that SetData runs each time a row is
 * given a row index, and OnRemove when it leaves the view. The later steps walk the Cells list and
 * pass over references that no longer hold a cell.
 */
#include "Runtime/TableView/TableRow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace KesUtil::TableView {

void TableRow::MakeCells(engine::Transform* copyParent) {
    if (cellCount <= 0) return;
    TableCell* pattern = GetComponentInChildren<TableCell>();
    const auto found = [this] { return static_cast<int>(GetComponentsInChildren<TableCell>().size()); };
    for (int count = found(); pattern && copyParent && count < cellCount;) {
        engine::GameObject* copy = engine::Instantiate(pattern->gameObject(), copyParent);
        copy->transform()->SetSiblingIndex(pattern->transform()->GetSiblingIndex());
        // A copy under an inactive parent is not found: stop rather than copy for ever.
        const int now = found();
        if (now <= count) break;
        count = now;
    }
    Cells.clear();
}

void TableRow::InitializeCells() {
    MakeCells(transform());
    // MakeCells leaves the list alone when cellCount is zero or less, so cells assigned beforehand
    // are kept; otherwise it has emptied the list and the direct children are gathered anew.
    if (Cells.empty()) {
        for (TableCell* cell : GetComponentsInChildren<TableCell>()) {
            if (cell->transform()->parent() == transform()) Cells.emplace_back(cell);
        }
    }
    cellCount = static_cast<int>(Cells.size());
}

void TableRow::SetData(int startCellIndex, const CellDataFunc& cellDataFunc, ITableViewDataSource& dataSource) {
    const int shown = dataSource.GetCellCountInRow(RowIndex);
    for (int i = 0; i < static_cast<int>(Cells.size()); ++i) {
        TableCell* cell = Cells[static_cast<size_t>(i)].get();
        if (!cell) continue;
        cell->CellIndex = startCellIndex + i;
        // With three cells, startCellIndex 6 and two cells in the row, the first two ask for 6 and
        // 7 and the third hides without a call.
        RecordPtr record = i < shown ? cellDataFunc(startCellIndex + i, RowIndex, i) : nullptr;
        if (record) {
            cell->gameObject()->SetActive(true);
            cell->SetModel(std::move(record));
        } else {
            cell->gameObject()->SetActive(false);
        }
    }
    OnCreateFunction.Invoke(*this);
}

void TableRow::OnRemove() {
    OnRemoveFunction.Invoke(*this);
    for (const auto& cell : Cells) {
        if (cell) cell->OnRemove();
    }
}

void TableRow::BindOnClickedEvent(const std::shared_ptr<TableCell::ClickedActions>& actions) {
    for (const auto& cell : Cells) {
        if (cell) cell->SetOnClickedActions(actions);
    }
}

void TableRow::ReloadCells() {
    for (const auto& cell : Cells) {
        if (cell) cell->SetModel(cell->Model());
    }
}

} // namespace KesUtil::TableView
