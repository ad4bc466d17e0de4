/*
 * Runs after a storage has finished a save or load and keeps the system table's row for that table
 * up to date: paths, storage type, hash code and counters. A save records what was written; a load
 * compares the recorded values with the current ones and raises setup, migration or hash events
 * from the difference. Changes to the row are followed by a save of the system table, which must
 * already be set. Failed results skip the bookkeeping and go straight to the callback.
 */
#include "Runtime/DB/TableBookkeeping.h"

#include "Runtime/DB/Core/TableModel.h"
#include "Runtime/DB/ITableContainerBase.h"
#include "Runtime/DB/ITableStorage.h"
#include "Runtime/DB/TableServiceCore.h"
#include "engine/io/Prefs.h"

namespace KesDB::Container {

namespace {

std::string StorageTypeOf(const ITableContainerBase& table) {
    auto storage = table.Storage();
    return storage ? storage->StorageType() : "";
}

} // namespace

void TableBookkeeping::SaveCompletion(ITableContainerBase& table, const Result& result,
                                      const Storage::ResultCallback& callback) {
    using Core::TableServiceCore;
    if (result.Code == 0) {
        // The system table must not take this branch: TableServiceCore::Save saves that table,
        // whose own completion arrives here again and would save without end. Its path goes to the
        // preference store instead, and only when it changed.
        if (table.Name() != TableServiceCore::TABLENAME) {
            auto row = TableServiceCore::GetTableInfo(table.Name(), true);
            // A weak reference, so the row does not keep the table alive.
            row->Table = table.weak_from_this();
            row->AddPath(result.Path);
            row->StorageType->SetAsString(StorageTypeOf(table));
            row->HashCode->SetAsInt(result.HashCode);
            row->SaveCount->SetAsInt(row->SaveCount->AsInt() + 1);
            TableServiceCore::Save();
        } else if (engine::Prefs::GetString(TableServiceCore::TABLENAME, "") != result.Path) {
            engine::Prefs::SetString(TableServiceCore::TABLENAME, result.Path);
            engine::Prefs::Save();
        }
    }
    if (callback) callback(result);
    // Save listeners run for failed results too, after the caller's own callback.
    if (table.OnSave()) table.OnSave()(result);
}

void TableBookkeeping::LoadCompletion(ITableContainerBase& table, const Result& result,
                                      const Storage::ResultCallback& callback) {
    using Core::TableServiceCore;
    if (result.Code == 0 && table.Name() != TableServiceCore::TABLENAME) {
        auto row = TableServiceCore::GetTableInfo(table.Name(), true);
        row->Table = table.weak_from_this();
        bool migrated = false;
        std::string storageType = StorageTypeOf(table);
        // A row created in this run raises setup and is not treated as migrated, even if the
        // storage types differ.
        if (row->IsFirstSetup) {
            table.OnSetup().Invoke();
        } else if (row->StorageType->AsString() != storageType) {
            // Copied first, since the listeners need the old type and the cell is overwritten
            // afterwards.
            std::string previous = row->StorageType->AsString();
            table.OnMigration().Invoke(previous, storageType);
            row->StorageType->SetAsString(storageType);
            migrated = true;
        }
        // With 5 recorded and 9 loaded, the event fires, ErrorCount rises by one and 9 is
        // recorded, so the next load with 9 passes quietly.
        if (row->HashCode->AsInt() != result.HashCode) {
            table.OnHashCodeError().Invoke();
            row->ErrorCount->SetAsInt(row->ErrorCount->AsInt() + 1);
            row->HashCode->SetAsInt(result.HashCode);
            row->SaveCount->SetAsInt(row->SaveCount->AsInt() + 1);
            TableServiceCore::Save();
        } else if (migrated) {
            // Reached only when the hash matched; the branch above already saves a migrated row,
            // so one load counts at most one save.
            row->SaveCount->SetAsInt(row->SaveCount->AsInt() + 1);
            TableServiceCore::Save();
        }
    }
    if (callback) callback(result);
}

} // namespace KesDB::Container
