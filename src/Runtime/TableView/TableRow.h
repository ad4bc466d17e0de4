#pragma once

#include "Runtime/TableView/ITableViewDataSource.h"
#include "Runtime/TableView/TableCell.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class LayoutElement;
}

namespace KesUtil::TableView {

// One row object of a table view. Templates sit in the scene; the view copies them, fills the
// copy's cells for a row index, parks it when it scrolls out of view and fills it again for the
// next row that needs its reuse identifier.
class TableRow : public engine::Component {
public:
    using RowDataChanged = engine::Event<TableRow&>;
    using RecordPtr = ITableViewDataSource::RecordPtr;
    // The record of a cell from its data index, the row index and its place in the row, or none.
    using CellDataFunc = std::function<RecordPtr(int index, int rowIndex, int cellOrder)>;

    // How many cells the row makes for itself; after InitializeCells, how many it has.
    int cellCount = 1;
    // Raised after the row has been filled for a row index.
    RowDataChanged OnCreateFunction;
    // Raised when the row leaves the view.
    RowDataChanged OnRemoveFunction;
    engine::Ref<engine::LayoutElement> LayoutElement;
    std::vector<engine::Ref<TableCell>> Cells;
    // The pool key and template name; a row without one is destroyed when it leaves the view.
    std::string ReuseIdentifier = "tableRow";
    // The row the row shows; set by the data source before filling.
    int RowIndex = -1;

    // Called once for each template when the table view starts: copies the first cell until the
    // row has cellCount of them (copies go before it), then lists the cells.
    virtual void InitializeCells();
    // Fills the cells from `startCellIndex` on: a cell shows its record, or hides when the row has
    // fewer cells or the function gives none for it.
    virtual void SetData(int startCellIndex, const CellDataFunc& cellDataFunc, ITableViewDataSource& dataSource);
    void OnRemove();
    // Gives every cell the same click-action map.
    void BindOnClickedEvent(const std::shared_ptr<TableCell::ClickedActions>& actions);
    // Binds every cell again to the record it holds, which redraws it.
    void ReloadCells();

protected:
    // Copies the first cell found under the row until `cellCount` cells are found, each copy a
    // child of `copyParent` at the pattern's place; then empties Cells.
    void MakeCells(engine::Transform* copyParent);
};

} // namespace KesUtil::TableView
