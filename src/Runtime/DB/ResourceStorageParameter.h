#pragma once

#include "Runtime/DB/StorageParameter.h"

#include <string>
#include <utility>

namespace KesDB::Storage {

// The resource path to load a table from instead of its default one.
class ResourceStorageParameter : public StorageParameter {
public:
    explicit ResourceStorageParameter(std::string path) : Path(std::move(path)) {}

    std::string Path;
};

} // namespace KesDB::Storage
