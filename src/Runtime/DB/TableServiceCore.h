#pragma once

#include <memory>
#include <string>

namespace KesDB::Container {
template <class T> class TableContainer;
} // namespace KesDB::Container

namespace KesDB::Core {

class TableModel;

// The small core of the table service that tables, storages and the file utility call: the start
// check, the system table's rows and its save. TableService fills it when it starts, so the table
// classes need nothing else of the service.
class TableServiceCore {
public:
    static inline const std::string TABLENAME = "KESSYSTEM";

    // Raises SystemException "TableService Not Load" until the service has started.
    static void Init();
    static bool IsLoaded();
    static void SetLoaded(bool loaded);

    static void SetSystemTable(std::shared_ptr<Container::TableContainer<TableModel>> table);
    static const std::shared_ptr<Container::TableContainer<TableModel>>& SystemTable();

    // The system-table row of a table; with `createIfNotExsit` a missing row is appended (unsaved)
    // and marked as first set up in this run.
    static std::shared_ptr<TableModel> GetTableInfo(const std::string& tableName, bool createIfNotExsit);
    // Saves the system table without callback and flushes the preference store.
    static void Save();

    // After a restore the files on disk belong to the next start: no table save may replace them.
    static bool IsRestored();
    static void SetRestored(bool restored);
};

} // namespace KesDB::Core
