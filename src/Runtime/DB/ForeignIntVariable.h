#pragma once

#include "Runtime/DB/ITableContainer.h"
#include "Runtime/DB/IntVariable.h"

#include <functional>
#include <memory>
#include <string>

namespace KesDB::Variable {

// An integer that names a row of another table by one of its columns. Record finds the first
// matching row and keeps it until the value or the row's key cell changes; a miss is searched again
// on every read.
template <class T> class ForeignIntVariable : public IntVariable {
public:
    using Condition = std::function<bool(const T&)>;

    ForeignIntVariable(std::weak_ptr<Container::ITableContainer<T>> table, std::string fieldName,
                       Condition rowCondition = {})
        : targetTable(std::move(table)), targetFieldName(std::move(fieldName)), condition(std::move(rowCondition)),
          hasTable(true) {}

    std::shared_ptr<T> Record() {
        if (!record || (hasTable && targetField && AsInt() != targetField->AsInt())) Search();
        return record;
    }
    // Pins the variable to the row: the table is dropped and Record returns the row from now on.
    void SetRecrod(std::shared_ptr<T> row) {
        record = std::move(row);
        targetTable.reset();
        hasTable = false;
    }

private:
    void Search() {
        record = nullptr;
        targetField = nullptr;
        auto table = hasTable ? targetTable.lock() : nullptr;
        if (!table) return;
        int value = AsInt();
        for (int index = 0; index < table->Count(); ++index) {
            auto row = table->Get(index);
            if (condition && !condition(*row)) continue;
            auto cell = row->Get(targetFieldName);
            if (!cell || !cell->AsVariable() || cell->AsVariable()->AsInt() != value) continue;
            record = row;
            targetField = std::dynamic_pointer_cast<IntVariable>(cell);
            return;
        }
    }

    std::weak_ptr<Container::ITableContainer<T>> targetTable;
    std::shared_ptr<T> record;
    std::shared_ptr<IntVariable> targetField;
    std::string targetFieldName;
    Condition condition;
    bool hasTable;
};

} // namespace KesDB::Variable
