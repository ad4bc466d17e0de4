#pragma once

#include "Runtime/DB/IRecordContainer.h"
#include "Runtime/TableView/CollectionRowData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KesUtil::TableView {

class TableRow;

// What a table view asks of the list it shows: how many rows and cells there are, how large each
// row is, which row object shows a row and which record each cell shows.
class ITableViewDataSource {
public:
    using RecordPtr = std::shared_ptr<KesDB::Container::IRecordContainer>;
    using ArrangeBuilder = std::function<std::vector<CollectionRowData>()>;
    using RecordPredicate = std::function<bool(KesDB::Container::IRecordContainer*)>;

    virtual ~ITableViewDataSource() = default;

    virtual int GetNumberOfCellsForTableView() = 0;
    virtual float GetHeightForRowInTableView(int row) = 0;
    // The row object to show for the row, with its RowIndex set.
    virtual TableRow* GetCellForRowInTableView(int row) = 0;
    // The record of one cell, or none.
    virtual RecordPtr GetCellData(int index, int rowIndex, int cellOrder) = 0;
    virtual int GetCellCountInRow(int rowIndex) = 0;
    virtual int GetRowCount() = 0;
    virtual int GetStartDataIndex(int rowIndex) = 0;
    virtual void ReloadData() = 0;
    virtual int GetRowIndex(int cellIndex) = 0;
    // The row of the first element the predicate accepts, -1 when none does; GetRowIndex<U> below
    // hands each element over as a U.
    virtual int GetRowIndexWhere(const RecordPredicate& find) = 0;
    virtual const CollectionRowData& GetArrangeInfoInRow(int rowIndex) = 0;
    virtual const ArrangeBuilder& ArrangeInfoBuilder() const = 0;
    virtual void SetArrangeInfoBuilder(ArrangeBuilder builder) = 0;
    virtual int GetHeightUnit(int rowIndex) = 0;
    virtual void UpdateArrangeInfo() = 0;
    virtual bool HasHeadRow() const = 0;
    virtual bool HasFootRow() const = 0;
    virtual std::string HeadRowName() const = 0;

    // The row of the first element for which `find`, given the element as a U (none when it is
    // not one), returns true; -1 when none does.
    template <class U> int GetRowIndex(const std::function<bool(U*)>& find) {
        return GetRowIndexWhere(
            [&find](KesDB::Container::IRecordContainer* element) { return find(dynamic_cast<U*>(element)); });
    }
};

} // namespace KesUtil::TableView
