#pragma once

#include "engine/core/Vector2Int.h"

#include <optional>
#include <vector>

namespace KesUtil::TableView {

// How one collection row lays out its cells: up to three columns, each a list of (x, y) pairs, one
// per cell from top to bottom. The first pair's x is the column's width in grid units; each pair's
// y is its cell's height in row units.
class CollectionRowData {
public:
    using Column = std::vector<engine::Vector2Int>;

    // The given columns in order; a third column counts only together with a second.
    explicit CollectionRowData(Column vertical1, std::optional<Column> vertical2 = std::nullopt,
                               std::optional<Column> vertical3 = std::nullopt);
    // `columnCount` columns of one cell a unit wide and high each.
    explicit CollectionRowData(int columnCount);

    std::vector<Column> Data;
    int CellCount = 0;
    int VerticalCount = 0;
};

} // namespace KesUtil::TableView
