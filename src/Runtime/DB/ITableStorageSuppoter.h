#pragma once

#include <memory>

namespace KesDB::Storage {

class ITableStorage;

// A table that is given its storage; nothing else happens on SetStorage.
class ITableStorageSuppoter {
public:
    virtual ~ITableStorageSuppoter() = default;
    virtual void SetStorage(std::shared_ptr<ITableStorage> storage) = 0;
};

} // namespace KesDB::Storage
