#pragma once

#include "Runtime/DB/IStorageSuppoter.h"

#include <string>

namespace KesDB::Container {
class ITableContainerBase;
} // namespace KesDB::Container

namespace KesDB::Storage {

// Where a table is saved and loaded. A storage sees tables through their row-type-free face, so one
// storage serves every row type.
class ITableStorage {
public:
    virtual ~ITableStorage() = default;
    // The storage kind the system table records for each table.
    virtual std::string StorageType() const = 0;
    virtual void Save(Container::ITableContainerBase& table, ResultCallback callback, ParameterPtr parameter) = 0;
    virtual void Load(Container::ITableContainerBase& table, ResultCallback callback, ParameterPtr parameter) = 0;
    virtual void Pull(Container::ITableContainerBase& table, ResultCallback callback, ParameterPtr parameter) = 0;
    virtual void Push(Container::ITableContainerBase& table, ResultCallback callback) = 0;
    virtual engine::Task<Result> LoadAsync(Container::ITableContainerBase& table, ParameterPtr parameter) = 0;
};

} // namespace KesDB::Storage
