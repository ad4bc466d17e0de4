/*
 * Keeps the service's process-wide state behind static methods: the start flag, the restore flag
 * and the system table with one looked-up row per table name. SetLoaded opens the check that every
 * table constructor makes through Init, so it has to come before the first table, the system table
 * included. The accessors do no locking.
 */
#include "Runtime/DB/TableServiceCore.h"

#include "Runtime/DB/Core/TableModel.h"
#include "Runtime/DB/SystemException.h"
#include "Runtime/DB/TableContainer.h"
#include "engine/io/Prefs.h"

namespace KesDB::Core {

namespace {

struct CoreState {
    bool loaded = false;
    bool restored = false;
    std::shared_ptr<Container::TableContainer<TableModel>> systemTable;
};

CoreState& State() {
    // Created on first use, so the state is ready no matter which source file's static objects ask
    // for it first.
    static CoreState state;
    return state;
}

} // namespace

void TableServiceCore::Init() {
    if (!State().loaded) throw SystemException("TableService Not Load");
}

bool TableServiceCore::IsLoaded() {
    return State().loaded;
}

void TableServiceCore::SetLoaded(bool loaded) {
    State().loaded = loaded;
}

void TableServiceCore::SetSystemTable(std::shared_ptr<Container::TableContainer<TableModel>> table) {
    State().systemTable = std::move(table);
}

const std::shared_ptr<Container::TableContainer<TableModel>>& TableServiceCore::SystemTable() {
    return State().systemTable;
}

std::shared_ptr<TableModel> TableServiceCore::GetTableInfo(const std::string& tableName, bool createIfNotExsit) {
    auto& table = State().systemTable;
    // Without a system table the answer is null even when creation was requested.
    if (!table) return nullptr;
    for (const auto& row : *table)
        if (row->Name->AsString() == tableName) return row;
    if (!createIfNotExsit) return nullptr;
    auto row = std::make_shared<TableModel>();
    // Name and setup mark are set before Add, whose listeners then see a complete row.
    row->Name->SetAsString(tableName);
    row->IsFirstSetup = true;
    table->Add(row);
    return row;
}

void TableServiceCore::Save() {
    // A system table without a storage is skipped, since its Save would throw; the preferences are
    // flushed either way.
    if (auto& table = State().systemTable; table && table->Storage()) table->Save();
    engine::Prefs::Save();
}

bool TableServiceCore::IsRestored() {
    return State().restored;
}

void TableServiceCore::SetRestored(bool restored) {
    State().restored = restored;
}

} // namespace KesDB::Core
