#pragma once

#include "Runtime/DB/IStorageSuppoter.h"

#include <string>

namespace KesDB::Container {
class IDataStoreContainerBase;
} // namespace KesDB::Container

namespace KesDB::Storage {

// Where a data store is saved and loaded; the owner of a store supplies one.
class IDataStoreStorage {
public:
    virtual ~IDataStoreStorage() = default;
    virtual std::string StorageType() const = 0;
    virtual void Save(Container::IDataStoreContainerBase& store, ResultCallback callback, ParameterPtr parameter) = 0;
    virtual void Load(Container::IDataStoreContainerBase& store, ResultCallback callback, ParameterPtr parameter) = 0;
    virtual void Pull(Container::IDataStoreContainerBase& store, ResultCallback callback, ParameterPtr parameter) = 0;
};

} // namespace KesDB::Storage
