#pragma once

#include "Runtime/DB/ITableContainer.h"
#include "Runtime/DB/StringVariable.h"

#include <functional>
#include <memory>
#include <string>

namespace KesDB::Variable {

// A text that names a row of another table by one of its columns, compared exactly. Record keeps
// the found row until the value or the row's key cell changes; a miss is searched again on every read.
template <class T> class ForeignStringVariable : public StringVariable {
public:
    using Condition = std::function<bool(const T&)>;

    ForeignStringVariable(std::weak_ptr<Container::ITableContainer<T>> table, std::string fieldName,
                          Condition rowCondition = {})
        : targetTable(std::move(table)), targetFieldName(std::move(fieldName)), condition(std::move(rowCondition)) {}

    std::shared_ptr<T> Record() {
        if (!record || (targetField && targetField->AsString() != AsString())) Search();
        return record;
    }

private:
    void Search() {
        record = nullptr;
        targetField = nullptr;
        auto table = targetTable.lock();
        if (!table) return;
        std::string value = AsString();
        for (int index = 0; index < table->Count(); ++index) {
            auto row = table->Get(index);
            if (condition && !condition(*row)) continue;
            auto cell = row->Get(targetFieldName);
            if (!cell || !cell->AsVariable() || cell->AsVariable()->AsString() != value) continue;
            record = row;
            targetField = std::dynamic_pointer_cast<StringVariable>(cell);
            return;
        }
    }

    std::weak_ptr<Container::ITableContainer<T>> targetTable;
    std::shared_ptr<T> record;
    std::shared_ptr<StringVariable> targetField;
    std::string targetFieldName;
    Condition condition;
};

} // namespace KesDB::Variable
