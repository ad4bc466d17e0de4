#pragma once

#include "Runtime/DB/IStorageSuppoter.h"
#include "Runtime/DB/Result.h"

namespace KesDB::Container {

class ITableContainerBase;

// The steps a table adds to its storage's save and callback load: recording the file in the system
// table and raising the install-level events.
class TableBookkeeping {
public:
    static void SaveCompletion(ITableContainerBase& table, const Result& result,
                               const Storage::ResultCallback& callback);
    static void LoadCompletion(ITableContainerBase& table, const Result& result,
                               const Storage::ResultCallback& callback);
};

} // namespace KesDB::Container
