#pragma once

#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StringVariable.h"

namespace KesDB::Core {

// One row of the query table "qa": how often a maintenance query id has run on this install.
class QueryModel : public Container::RecordContainer {
public:
    QueryModel() {
        AddManagedColumn("id", Id);
        AddManagedColumn("execCount", ExecCount);
    }

    std::shared_ptr<Variable::StringVariable> Id = std::make_shared<Variable::StringVariable>();
    std::shared_ptr<Variable::IntVariable> ExecCount = std::make_shared<Variable::IntVariable>();
};

} // namespace KesDB::Core
