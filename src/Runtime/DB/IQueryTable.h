#pragma once

#include "Runtime/DB/IStorageSuppoter.h"

#include <memory>

namespace KesDB::Container {

class IRecordContainer;

// Any table seen without its row type, as the system table and the maintenance queries see it.
// The system table keeps a weak handle to each live table (weak_from_this), so a table owned by a
// shared pointer is found while it lives and reads as gone afterwards.
class IQueryTable : public virtual Storage::IStorageSuppoter, public std::enable_shared_from_this<IQueryTable> {
public:
    // The record, shared, so that a caller may hold it while the table changes. Raises
    // ArgumentOutOfRangeException outside 0..Count()-1.
    virtual std::shared_ptr<IRecordContainer> RecordAt(int index) = 0;
    virtual int Count() const = 0;
};

} // namespace KesDB::Container
