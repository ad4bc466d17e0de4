/*
 * Binds the fields of a system table row to their stored column names and keeps the row's path
 * list free of empty and repeated paths.
 */
#include "Runtime/DB/Core/TableModel.h"

namespace KesDB::Core {

TableModel::TableModel() {
    AddManagedColumn("name", Name);
    AddManagedColumn("storage", StorageType);
    AddManagedColumn("saveCount", SaveCount);
    AddManagedColumn("hashCode", HashCode);
    AddManagedColumn("errorCount", ErrorCount);
    AddManagedColumn("path", PathList);
}

void TableModel::AddPath(const std::string& path) {
    if (path.empty()) return;
    for (const auto& present : PathList->data())
        if (present && present->AsString() == path) return;
    PathList->Add(std::make_shared<Variable::StringVariable>(path));
}

std::vector<std::string> TableModel::Paths() const {
    std::vector<std::string> paths;
    // A null list entry becomes an empty string, so positions in the result match those in
    // PathList.
    for (const auto& present : PathList->data())
        paths.push_back(present ? present->AsString() : "");
    return paths;
}

} // namespace KesDB::Core
