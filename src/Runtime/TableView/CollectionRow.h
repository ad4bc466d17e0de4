#pragma once

#include "Runtime/TableView/TableRow.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class RectTransform;
class VerticalLayoutGroup;
} // namespace engine

namespace KesUtil::TableView {

// A row that lays its cells out in up to three columns of a grid whose unit is a third of the
// table's width, as the data source's arrangement for the row says.
class CollectionRow : public TableRow {
public:
    CollectionRow() = default;
    // A copy is not subscribed to the camera scaler: only templates measure the width.
    CollectionRow(const CollectionRow& other);

    // The table width every collection row shares; -1 until first measured.
    static inline float WIDTH = -1;

    // The row's columns, left to right.
    std::vector<engine::Ref<engine::VerticalLayoutGroup>> verticals;
    // The table's scroll content, measured for WIDTH.
    engine::Ref<engine::RectTransform> tableContentRectTransform;

    // Follows the screen size for WIDTH, makes the cells (copies go into the first column), lists
    // every cell at any depth and makes the row one grid unit high.
    void InitializeCells() override;
    // Sizes the columns of the row's arrangement, fills the cells and deals the shown ones into the
    // columns in order, each column taking as many as its arrangement lists.
    void SetData(int startCellIndex, const CellDataFunc& cellDataFunc, ITableViewDataSource& dataSource) override;

    void OnDestroy() override;

private:
    void UpdateWidth();

    int screenSizeSubscription = 0;
    // The cells shown by the last SetData, kept to spare an allocation per fill.
    std::vector<TableCell*> shownCells;
};

} // namespace KesUtil::TableView
