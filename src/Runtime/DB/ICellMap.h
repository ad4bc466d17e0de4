#pragma once

#include <string>

namespace KesDB {
class IDataBase;
} // namespace KesDB

namespace KesDB::Container {

// Keyed cells in their own order, seen without their cell type: what the text writer walks for
// records and dictionaries of every kind.
class ICellMap {
public:
    virtual ~ICellMap() = default;
    virtual int CellCount() const = 0;
    virtual const std::string& KeyAt(int index) const = 0;
    // The cell of the index-th key; null for a none cell.
    virtual const IDataBase* CellAt(int index) const = 0;
};

} // namespace KesDB::Container
