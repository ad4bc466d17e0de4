#pragma once

#include "Runtime/DB/Result.h"
#include "Runtime/DB/StorageParameter.h"

#include <functional>
#include <memory>

namespace KesDB::Container {
class ITableContainerBase;
} // namespace KesDB::Container

namespace KesDB::Core {

// One entry of a table loader's queue: the table, its load parameter and an optional pass check
// that decides from the load's result whether the load counts as done.
struct TableLoadData {
    using PassCheck = std::function<bool(const Result&)>;

    TableLoadData(std::shared_ptr<Container::ITableContainerBase> table, Storage::ParameterPtr param,
                  PassCheck passCallback)
        : Table(std::move(table)), Parameter(std::move(param)), PassCallback(std::move(passCallback)) {}

    std::shared_ptr<Container::ITableContainerBase> Table;
    Storage::ParameterPtr Parameter;
    PassCheck PassCallback;
};

} // namespace KesDB::Core
