#pragma once

#include "Runtime/DB/ITableStorage.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/SystemException.h"

#include <memory>
#include <string>

namespace KesDB::Storage {

// The read-only table storage: fills a table from a JSON text resource packaged with the app
// ("KesDB/kdb_<name>" by default). Saving is accepted and writes nothing; every hash is 0.
class ResourceStorage : public ITableStorage {
public:
    static inline const std::string FILE_NAME_PREFIX = "kdb_";

    enum class ResultCode { Success = 0, FailedConvertJson = 1 };

    static std::shared_ptr<ResourceStorage> GetInstance();

    std::string StorageType() const override { return "ResourceStorage"; }
    std::string getFileName(const std::string& tableName) const { return FILE_NAME_PREFIX + tableName; }

    // The text of the resource named by the path up to its first '.', with CRLF line ends turned
    // into LF; "" when it is missing.
    static std::string ReadAsset(const std::string& filePath);
    static engine::Task<std::string> ReadAssetAsync(std::string filePath);

    void Save(Container::ITableContainerBase& table, ResultCallback callback, ParameterPtr parameter) override;
    void Load(Container::ITableContainerBase& table, ResultCallback callback, ParameterPtr parameter) override;
    void Pull(Container::ITableContainerBase& table, ResultCallback callback, ParameterPtr parameter) override;
    void Push(Container::ITableContainerBase& table, ResultCallback callback) override;
    engine::Task<Result> LoadAsync(Container::ITableContainerBase& table, ParameterPtr parameter) override;

    // One record from a packaged resource; raises "parse error" when it is missing or no object.
    template <class T> static std::shared_ptr<T> ReadRecord(const std::string& filePath) {
        auto record = std::make_shared<T>();
        FillRecord(*record, ReadAsset(filePath));
        return record;
    }
    // The same for a resource encrypted by the framework's string cipher.
    template <class T>
    static std::shared_ptr<T> ReadRecordWithCrypto(const std::string& filePath, const std::string& encryptKey) {
        auto record = std::make_shared<T>();
        FillRecord(*record, DecryptAsset(filePath, encryptKey));
        return record;
    }

private:
    std::string ResourcePath(const Container::ITableContainerBase& table, const ParameterPtr& parameter) const;
    Result loadByResourceFile(Container::ITableContainerBase& table, const ParameterPtr& parameter);
    engine::Task<Result> loadByResourceFileAsync(Container::ITableContainerBase& table, ParameterPtr parameter);
    static Result ReadInto(Container::ITableContainerBase& table, const std::string& path, const std::string& text);
    static void FillRecord(Container::IRecordContainer& record, const std::string& text);
    static std::string DecryptAsset(const std::string& filePath, const std::string& encryptKey);
};

} // namespace KesDB::Storage
