#pragma once

#include "Runtime/DB/IDataBase.h"

namespace KesDB::Container {

// A list seen without its element type: the element at an index and the count.
class ITrackedListContainer {
public:
    virtual ~ITrackedListContainer() = default;
    // Raises ArgumentOutOfRangeException outside 0..ObjectCount()-1.
    virtual CellPtr GetObject(int index) const = 0;
    virtual int ObjectCount() const = 0;
};

} // namespace KesDB::Container
