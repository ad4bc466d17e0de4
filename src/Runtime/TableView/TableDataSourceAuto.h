/*
 * Translates between table rows and list indexes. A row number first loses the head row, then maps
 * to list elements either by a fixed number of cells per row or by summing the cell counts of the
 * arrangement entries before it. The arrangement is a cached result of the builder and changes
 * only through UpdateArrangeInfo, whereas the list is read live. The TableView templates at the
 * end are defined here because they need the complete data source type, so code calling them has
 * to include this header.
 */
#pragma once

#include "Runtime/DB/IListContainer.h"
#include "Runtime/DB/IRecordContainer.h"
#include "Runtime/TableView/CollectionRowData.h"
#include "Runtime/TableView/ITableViewDataSource.h"
#include "Runtime/TableView/TableView.h"
#include "engine/core/Ref.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace KesUtil::TableView {

// A data source over a list of records: an optional head row (row 0), the data rows, an optional
// foot row (the last row). A data row shows consecutive list elements, one per cell: as many as the
// table's default row template has cells, or as a per-row arrangement of collection rows says. The
// list is read when the view asks, so a change of it shows after TableView::ReloadData.
template <class T> class TableDataSourceAuto : public ITableViewDataSource {
    // GetCellData hands elements out as pointers to this base.
    static_assert(std::is_base_of_v<KesDB::Container::IRecordContainer, T>, "the list holds records");

public:
    using List = KesDB::Container::IListContainer<T>;
    using ListPtr = std::shared_ptr<List>;
    using RowHeightFunc = TableView::RowHeightFunc<T>;

    TableDataSourceAuto(TableView& tableView, ListPtr table, RowHeightFunc getRowHeightFunc = {})
        : getRowHeightFunc(std::move(getRowHeightFunc)), table(std::move(table)), tableView(&tableView) {}

    // A name makes the row present: "" removes it; none gives it the default template.
    void SetHeadRow(std::optional<std::string> name) { headRowName = std::move(name); }
    void SetFootRow(std::optional<std::string> name) { footRowName = std::move(name); }
    // An unset optional differs from "", so it counts as present although HeadRowName returns ""
    // for it. Presence therefore has to be tested here and not by the name.
    bool HasHeadRow() const override { return headRowName != ""; }
    bool HasFootRow() const override { return footRowName != ""; }
    std::string HeadRowName() const override { return headRowName.value_or(""); }
    std::string FootRowName() const { return footRowName.value_or(""); }

    const ListPtr& Table() const { return table; }

    int GetRowCount() override {
        const int edges = Head() + Foot();
        // With an arrangement the entries alone decide the count, whatever the length of the list.
        if (arrangeInfo) return static_cast<int>(arrangeInfo->size()) + edges;
        const int k = CellsPerRow();
        // Rounds up so that a partly filled last row is counted: 10 elements at 4 per row give 13
        // / 4 = 3 rows, plus the edges.
        return (ElementCount() + k - 1) / k + edges;
    }

    // The head and foot rows count as one cell each here, although GetCellCountInRow gives 0 for
    // them.
    int GetNumberOfCellsForTableView() override { return ElementCount() + Head() + Foot(); }

    float GetHeightForRowInTableView(int row) override {
        TableView& view = *tableView;
        // A supplied function decides the height of every row, head and foot included.
        if (getRowHeightFunc) return getRowHeightFunc(view, table, row);
        if (IsHeadRow(row)) return view.GetRowHeight(HeadRowName());
        if (IsFootRow(row)) return view.GetRowHeight(FootRowName());
        return view.GetDefaultRowHeight() * static_cast<float>(GetHeightUnit(row));
    }

    int GetHeightUnit(int row) override {
        const CollectionRowData& arrangement = GetArrangeInfoInRow(row);
        if (arrangement.VerticalCount < 1) return 1;
        int unit = 1;
        // The smaller of the two counts is used because both fields are public and could be
        // changed apart.
        const int columns = std::min<int>(arrangement.VerticalCount, static_cast<int>(arrangement.Data.size()));
        for (int c = 0; c < columns; ++c) {
            int sum = 0;
            for (const engine::Vector2Int& pair : arrangement.Data[static_cast<size_t>(c)])
                sum += pair.y;
            // The tallest column sets the height: columns with heights 1 + 1 and 3 give 3 units.
            // The result never falls below 1.
            unit = std::max(unit, sum);
        }
        return unit;
    }

    // The row's entry of the arrangement; without one (or for the head and foot rows), one cell a
    // column for each cell of the default template.
    const CollectionRowData& GetArrangeInfoInRow(int row) override {
        // With a head row, row 1 is entry 0. The head row becomes -1 and the foot row equals the
        // size, so both miss the range and get the plain arrangement.
        const int entry = row - Head();
        if (arrangeInfo && entry >= 0 && entry < static_cast<int>(arrangeInfo->size())) {
            return (*arrangeInfo)[static_cast<size_t>(entry)];
        }
        const int k = tableView->CellCountInRowDefault();
        // Rebuilt only when the template's cell count changes. The result is a reference into this
        // object, so callers should not keep it across such a change or an arrangement update.
        if (!plainArrangement || plainArrangement->VerticalCount != k) plainArrangement.emplace(k);
        return *plainArrangement;
    }

    TableRow* GetCellForRowInTableView(int row) override {
        TableView& view = *tableView;
        const std::string name = IsHeadRow(row)   ? HeadRowName()
                                 : IsFootRow(row) ? FootRowName()
                                                  : view.defaultReusableRowId;
        TableRow* object = view.CreateTableRow(name);
        // CreateTableRow is given only the template name, so the row learns its position here.
        object->RowIndex = row;
        return object;
    }

    RecordPtr GetCellData(int index, int row, int) override {
        if (IsHeadRow(row) || IsFootRow(row)) return nullptr;
        // Indexes past the end are normal in the last row: with 10 elements at 4 per row, row 2
        // starts at 8 and its last two cells get none.
        if (!table || index < 0 || index >= table->Count()) return nullptr;
        return table->Get(index);
    }

    int GetCellCountInRow(int row) override {
        if (IsHeadRow(row) || IsFootRow(row)) return 0;
        if (!arrangeInfo) return tableView->CellCountInRowDefault();
        const int entry = row - Head();
        return entry >= 0 && entry < static_cast<int>(arrangeInfo->size())
                   ? (*arrangeInfo)[static_cast<size_t>(entry)].CellCount
                   : 0;
    }

    int GetStartDataIndex(int row) override {
        // Edge rows show no list element, so they have no start index.
        if (IsHeadRow(row) || IsFootRow(row)) return -1;
        const int d = row - Head();
        // With a head row and 4 cells per row, row 2 gives d = 1 and starts at element 4.
        if (!arrangeInfoBuilder) return d * CellsPerRow();
        int start = 0;
        if (arrangeInfo) {
            // Entries with 3, 1 and 2 cells make the third one start at 4. The limit keeps a row
            // beyond the arrangement from reading past its end.
            const int entries = std::min<int>(d, static_cast<int>(arrangeInfo->size()));
            for (int e = 0; e < entries; ++e)
                start += (*arrangeInfo)[static_cast<size_t>(e)].CellCount;
        }
        return start;
    }

    void ReloadData() override {
        // Nothing else needs refreshing, since the list itself is not cached.
        if (arrangeInfoBuilder) UpdateArrangeInfo();
    }

    void UpdateArrangeInfo() override {
        if (arrangeInfoBuilder) arrangeInfo = arrangeInfoBuilder();
    }

    const ArrangeBuilder& ArrangeInfoBuilder() const override { return arrangeInfoBuilder; }
    // Only stores the builder; it runs at the next ReloadData or UpdateArrangeInfo.
    void SetArrangeInfoBuilder(ArrangeBuilder builder) override { arrangeInfoBuilder = std::move(builder); }

    // Walks the rows with a running total of cells, so the cost grows with the row number. Head
    // and foot add 0: with a head row and 4 cells per row, index 5 passes totals 0 and 4 and stops
    // at row 2. An index beyond all the cells returns the row count, which is not a valid row.
    int GetRowIndex(int cellIndex) override {
        const int rows = GetRowCount();
        int total = 0;
        for (int row = 0; row < rows; ++row) {
            total += GetCellCountInRow(row);
            if (cellIndex < total) return row;
        }
        return rows;
    }

    int GetRowIndexWhere(const RecordPredicate& find) override {
        // The count is 0 without a list, so the loop never touches a null table.
        const int count = ElementCount();
        for (int index = 0; index < count; ++index) {
            if (find(table->Get(index).get())) return GetRowIndex(index);
        }
        return -1;
    }

protected:
    int Head() const { return HasHeadRow() ? 1 : 0; }
    int Foot() const { return HasFootRow() ? 1 : 0; }
    bool IsHeadRow(int row) const { return row == 0 && HasHeadRow(); }
    // The last row depends on the current row count, so it moves as the list grows. With an empty
    // list and both edges present, the head is row 0 and the foot row 1.
    bool IsFootRow(int row) { return HasFootRow() && row + 1 == GetRowCount(); }
    int ElementCount() const { return table ? table->Count() : 0; }
    // A default template without cells still shows one element a row: such a row draws itself
    // from its RowIndex.
    int CellsPerRow() const { return std::max(1, tableView->CellCountInRowDefault()); }

    RowHeightFunc getRowHeightFunc;
    ListPtr table;
    engine::Ref<TableView> tableView;
    std::optional<std::vector<CollectionRowData>> arrangeInfo;
    ArrangeBuilder arrangeInfoBuilder;
    // Starts as "" and not unset, because unset would mean a head row made from the default
    // template.
    std::optional<std::string> headRowName = "";
    std::optional<std::string> footRowName = "";

private:
    // Kept as a member because GetArrangeInfoInRow returns a reference to it.
    std::optional<CollectionRowData> plainArrangement;
};

template <class T> void TableView::SetDBSource(ListPtr<T> table, RowHeightFunc<T> getRowHeightFunc) {
    SetDataSource(std::make_shared<TableDataSourceAuto<T>>(*this, std::move(table), std::move(getRowHeightFunc)));
}

template <class T>
void TableView::SetDBSource(ListPtr<T> table, const std::string& headRowName, const std::string& footRowName,
                            RowHeightFunc<T> getRowHeightFunc) {
    auto source = std::make_shared<TableDataSourceAuto<T>>(*this, std::move(table), std::move(getRowHeightFunc));
    // The names are set before the source is handed over, so the view's first questions already
    // count the edge rows. An empty name leaves its row out.
    source->SetHeadRow(headRowName);
    source->SetFootRow(footRowName);
    SetDataSource(std::move(source));
}

template <class T>
void TableView::SetDBSource(ListPtr<T> table, ITableViewDataSource::ArrangeBuilder collectionArrangeBuilder,
                            const std::string& headRowName, const std::string& footRowName,
                            RowHeightFunc<T> getRowHeightFunc) {
    auto source = std::make_shared<TableDataSourceAuto<T>>(*this, std::move(table), std::move(getRowHeightFunc));
    source->SetHeadRow(headRowName);
    source->SetFootRow(footRowName);
    // Set before SetDataSource so that a reload started by the view can already build the
    // arrangement.
    source->SetArrangeInfoBuilder(std::move(collectionArrangeBuilder));
    SetDataSource(std::move(source));
}

template <class U> void TableView::ScrollTo(const std::function<bool(U*)>& find, int& rowIndex, float scrollOffset) {
    // The caller's rowIndex is written in either case; -1 reports that nothing matched, and the
    // view then stays where it is.
    rowIndex = m_dataSource->template GetRowIndex<U>(find);
    if (rowIndex >= 0) ScrollToRow(rowIndex, scrollOffset, true);
}

} // namespace KesUtil::TableView
