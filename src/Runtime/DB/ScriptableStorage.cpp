/*
 * Fills a table from a packaged data asset: the parameter names the asset, its records copy their
 * stored values into their cells, and each one is added to the table as the same object. Load
 * reports through the callback with one of three result codes, except for a record of the wrong
 * kind, which is thrown. Saving, pulling and asynchronous loading raise NotImplementedException.
 */
#include "Runtime/DB/ScriptableStorage.h"

#include "Runtime/DB/IScriptableDataBase.h"
#include "Runtime/DB/ITableContainerBase.h"
#include "Runtime/DB/NotImplementedException.h"
#include "Runtime/DB/ScriptableRecordContainer.h"
#include "Runtime/DB/ScriptableStorageParameter.h"
#include "Runtime/DB/SystemException.h"
#include "engine/io/Resources.h"

namespace KesDB::Storage {

std::shared_ptr<ITableStorage> ScriptableStorage::GetInstance() {
    // The empty deleter makes this a non-owning handle: dropping the last copy leaves the
    // component alive.
    return std::shared_ptr<ITableStorage>(Instance(), [](ITableStorage*) {});
}

void ScriptableStorage::Save(Container::ITableContainerBase&, ResultCallback, ParameterPtr) {
    throw NotImplementedException();
}

void ScriptableStorage::Load(Container::ITableContainerBase& table, ResultCallback callback, ParameterPtr parameter) {
    auto asset = std::dynamic_pointer_cast<const ScriptableStorageParameter>(parameter);
    // A null parameter and one of another kind both fail the cast and end here with NeedParam,
    // before the table is touched.
    if (!asset) {
        if (callback) callback(Result(static_cast<int>(ResultCode::NeedParam), "", 0, ""));
        return;
    }
    auto data = engine::Resources::Load<IScriptableDataBase>(asset->Path);
    if (!data) {
        if (callback) callback(Result(static_cast<int>(ResultCode::FailedLoad), asset->Path, 0, ""));
        return;
    }
    for (const auto& element : data->Records()) {
        auto* record = dynamic_cast<ScriptableRecordContainer*>(element.get());
        if (!record) throw SystemException("Need to use ScriptableRecordContainer");
        // Values must reach the cells before AddRow, because adding raises the table's row events
        // and listeners would otherwise read unfilled cells.
        record->ApplyInspectorValue();
        table.AddRow(element);
    }
    if (callback) callback(Result(static_cast<int>(ResultCode::Success), asset->Path, 0, ""));
}

void ScriptableStorage::Pull(Container::ITableContainerBase&, ResultCallback, ParameterPtr) {
    throw NotImplementedException();
}

void ScriptableStorage::Push(Container::ITableContainerBase& table, ResultCallback callback) {
    Save(table, std::move(callback), nullptr);
}

engine::Task<Result> ScriptableStorage::LoadAsync(Container::ITableContainerBase&, ParameterPtr) {
    throw NotImplementedException();
}

} // namespace KesDB::Storage
