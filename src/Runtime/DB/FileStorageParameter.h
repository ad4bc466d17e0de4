#pragma once

#include "Runtime/DB/StorageParameter.h"

#include <string>
#include <utility>

namespace KesDB::Storage {

// The file storage's parameter: the table's encryption key word ("" for none) and, for single-record
// files, the file's path.
class FileStorageParameter : public StorageParameter {
public:
    FileStorageParameter(std::string encryptKey, std::string filePath)
        : EncryptKey(std::move(encryptKey)), FilePath(std::move(filePath)) {}

    std::string EncryptKey;
    std::string FilePath;
};

} // namespace KesDB::Storage
