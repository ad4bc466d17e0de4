#pragma once

#include "Runtime/DB/StorageParameter.h"

#include <string>
#include <utility>

namespace KesDB::Storage {

// The name of the data asset among the packaged resources.
class ScriptableStorageParameter : public StorageParameter {
public:
    explicit ScriptableStorageParameter(std::string path) : Path(std::move(path)) {}

    std::string Path;
};

} // namespace KesDB::Storage
