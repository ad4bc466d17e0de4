#pragma once

#include "Runtime/DB/ITableStorage.h"
#include "Runtime/SingletonBase/ActorHardBase.h"

#include <memory>
#include <string>

namespace KesDB::Storage {

// The table storage that adds the row records of a packaged data asset to a table; loading only.
// The rows are the asset's own record objects, and the table is not emptied first.
class ScriptableStorage : public KesUtil::SingletonBase::ActorHardBase<ScriptableStorage>, public ITableStorage {
public:
    enum class ResultCode { Success = 0, NeedParam = 1, FailedLoad = 2 };

    // The singleton component as a table storage. It is kept across scene loads for the whole run,
    // so tables may hold it.
    static std::shared_ptr<ITableStorage> GetInstance();

    std::string StorageType() const override { return "ScriptableStorage"; }
    void Save(Container::ITableContainerBase& table, ResultCallback callback, ParameterPtr parameter) override;
    void Load(Container::ITableContainerBase& table, ResultCallback callback, ParameterPtr parameter) override;
    void Pull(Container::ITableContainerBase& table, ResultCallback callback, ParameterPtr parameter) override;
    void Push(Container::ITableContainerBase& table, ResultCallback callback) override;
    engine::Task<Result> LoadAsync(Container::ITableContainerBase& table, ParameterPtr parameter) override;
};

} // namespace KesDB::Storage
