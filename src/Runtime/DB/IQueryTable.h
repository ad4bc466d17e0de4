#pragma once

#include "Runtime/DB/IStorageSuppoter.h"

namespace KesDB::Container {

class IRecordContainer;

// Any table seen without its row type, as the system table and the maintenance queries see it.
class IQueryTable : public virtual Storage::IStorageSuppoter {
public:
    // Raises ArgumentOutOfRangeException outside 0..Count()-1.
    virtual IRecordContainer& RecordAt(int index) = 0;
    virtual int Count() const = 0;
};

} // namespace KesDB::Container
