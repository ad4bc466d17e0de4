#pragma once

#include "Runtime/DB/ITableStorage.h"
#include "Runtime/DB/Result.h"

#include <map>
#include <memory>
#include <string>

namespace KesDB::Container {
class IRecordContainer;
} // namespace KesDB::Container

namespace KesDB::Storage {

// One file per table in the app's persistent data folder, encrypted with the table's key when it
// has one. A table's key is fixed by its first load that carries a key; saves use that key, or the
// default key for tables that have none.
class FileStorage : public ITableStorage {
public:
    static inline const std::string FILE_NAME_PREFIX = "kdb_";

    enum class ResultCode { Success = 0, FailedConvertJson = 1, FileStream = 2 };

    static std::shared_ptr<FileStorage> GetInstance();

    std::string StorageType() const override { return "FileStorage"; }

    // A non-empty key becomes the default key, padded; "" leaves the default as it is.
    void SetEncryptKey(const std::string& key);
    // The table's key: "" stays "", any other key is padded.
    void SetEncryptKey(const std::string& tableName, const std::string& key);
    // The table's registered key, "" when it has none (the default key is not consulted).
    std::string GetEncryptKey(const std::string& tableName) const;
    void SetEncryptOnEditor(bool value) { isEncryptOnEditor = value; }

    void Save(Container::ITableContainerBase& table, ResultCallback callback, ParameterPtr parameter) override;
    void Load(Container::ITableContainerBase& table, ResultCallback callback, ParameterPtr parameter) override;
    void Pull(Container::ITableContainerBase& table, ResultCallback callback, ParameterPtr parameter) override;
    void Push(Container::ITableContainerBase& table, ResultCallback callback) override;
    engine::Task<Result> LoadAsync(Container::ITableContainerBase& table, ParameterPtr parameter) override;

    // One record as its own file at the parameter's exact path, encrypted when it gives a key.
    Result SaveRecord(const Container::IRecordContainer& record, const ParameterPtr& parameter);
    // The record from its file; null on any failure (no parameter, no file, no decryption, no object).
    template <class T> std::shared_ptr<T> LoadRecord(const ParameterPtr& parameter) {
        auto record = std::make_shared<T>();
        return LoadRecordInto(*record, parameter) ? record : nullptr;
    }

private:
    bool LoadRecordInto(Container::IRecordContainer& record, const ParameterPtr& parameter);
    std::string getEncryptKey(const Container::ITableContainerBase& table, const ParameterPtr& parameter);

    std::map<std::string, std::string> encryptKeys;
    std::string encryptKey;
    bool isEncryptOnEditor = false;
};

} // namespace KesDB::Storage
