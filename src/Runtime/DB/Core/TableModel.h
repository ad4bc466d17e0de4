#pragma once

#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/ListContainer.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StringVariable.h"

#include <memory>
#include <string>
#include <vector>

namespace KesDB::Container {
class IQueryTable;
} // namespace KesDB::Container

namespace KesDB::Core {

// One row of the system table: what the store knows about one table's file.
class TableModel : public Container::RecordContainer {
public:
    TableModel();

    std::shared_ptr<Variable::StringVariable> Name = std::make_shared<Variable::StringVariable>();
    std::shared_ptr<Variable::StringVariable> StorageType = std::make_shared<Variable::StringVariable>();
    std::shared_ptr<Variable::IntVariable> SaveCount = std::make_shared<Variable::IntVariable>();
    std::shared_ptr<Variable::IntVariable> HashCode = std::make_shared<Variable::IntVariable>();
    std::shared_ptr<Variable::IntVariable> ErrorCount = std::make_shared<Variable::IntVariable>();
    std::shared_ptr<Container::ListContainer<Variable::StringVariable>> PathList =
        std::make_shared<Container::ListContainer<Variable::StringVariable>>();

    // The live table the row describes; set by that table's save and load completions, and empty
    // once that table is gone (or when it is not owned by a shared pointer). Not stored.
    std::weak_ptr<Container::IQueryTable> Table;
    // True on a row created in this run. Not stored.
    bool IsFirstSetup = false;

    // Appends the path unless it is empty or already listed.
    void AddPath(const std::string& path);
    std::vector<std::string> Paths() const;
};

} // namespace KesDB::Core
