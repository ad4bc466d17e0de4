#pragma once

#include "Runtime/DB/ITableContainer.h"
#include "Runtime/DB/IVariableReadOnly.h"

#include <functional>
#include <memory>
#include <string>

namespace KesDB::Container {

// Follows any variable used as an id and returns the matching row of a target table, or a default
// row made for the id. Hits and misses alike are cached until the id's text changes or ResetCache.
template <class T> class ForeignRecord {
public:
    static inline const std::string NoneValue = "_-_n_o-n_e_-_";
    using DefaultFunction = std::function<std::shared_ptr<T>(const Variable::IVariableReadOnly&)>;

    ForeignRecord(std::weak_ptr<ITableContainer<T>> table, std::string findFieldName,
                  std::shared_ptr<Variable::IVariableReadOnly> id, DefaultFunction makeDefault = {})
        : targetTable(std::move(table)), targetFieldName(std::move(findFieldName)), idVariable(std::move(id)),
          defaultFunc(std::move(makeDefault)) {}

    std::shared_ptr<T> Record() {
        if (idVariable->AsString() != lastIdValue) findRecord();
        return cached;
    }
    void ResetCache() {
        lastIdValue = NoneValue;
        cached = nullptr;
    }

private:
    void findRecord() {
        lastIdValue = idVariable->AsString();
        cached = nullptr;
        if (auto table = targetTable.lock()) {
            for (int index = 0; index < table->Count() && !cached; ++index) {
                auto row = table->Get(index);
                auto cell = row->Get(targetFieldName);
                if (cell && cell->AsVariable() && cell->AsVariable()->AsString() == lastIdValue) cached = row;
            }
        }
        if (!cached && defaultFunc) cached = defaultFunc(*idVariable);
    }

    std::weak_ptr<ITableContainer<T>> targetTable;
    std::string targetFieldName;
    std::shared_ptr<Variable::IVariableReadOnly> idVariable;
    std::string lastIdValue = NoneValue;
    std::shared_ptr<T> cached;
    DefaultFunction defaultFunc;
};

} // namespace KesDB::Container
