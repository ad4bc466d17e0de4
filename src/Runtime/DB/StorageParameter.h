#pragma once

#include <memory>

namespace KesDB::Storage {

// The storage's own parameter of a save or load, passed through tables and loaders untouched. Each
// storage takes the parameter kind it knows and treats any other kind as none.
class StorageParameter {
public:
    virtual ~StorageParameter() = default;
};

using ParameterPtr = std::shared_ptr<const StorageParameter>;

} // namespace KesDB::Storage
