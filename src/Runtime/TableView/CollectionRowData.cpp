/*
 * Builds a row's column lists and derives both counts from them, so the three fields agree once
 * construction ends.
 */
#include "Runtime/TableView/CollectionRowData.h"

#include <utility>

namespace KesUtil::TableView {

CollectionRowData::CollectionRowData(Column vertical1, std::optional<Column> vertical2,
                                     std::optional<Column> vertical3) {
    Data.push_back(std::move(vertical1));
    if (vertical2) {
        Data.push_back(std::move(*vertical2));
        if (vertical3) Data.push_back(std::move(*vertical3));
    }
    // Columns of 1 and 2 pairs give a CellCount of 3 and a VerticalCount of 2.
    for (const Column& column : Data)
        CellCount += static_cast<int>(column.size());
    VerticalCount = static_cast<int>(Data.size());
}

// Zero or a negative count gives an empty arrangement.
CollectionRowData::CollectionRowData(int columnCount)
    : Data(static_cast<size_t>(columnCount > 0 ? columnCount : 0), Column{{1, 1}}),
      CellCount(columnCount > 0 ? columnCount : 0), VerticalCount(columnCount > 0 ? columnCount : 0) {}

} // namespace KesUtil::TableView
