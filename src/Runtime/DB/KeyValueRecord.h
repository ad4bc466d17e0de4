#pragma once

#include "Runtime/DB/EnumVariable.h"
#include "Runtime/DB/RecordContainer.h"

#include <memory>

namespace KesDB::Container {

// One row of an enum-keyed settings table: the key and its value variable.
template <class TKey, class TValue> class KeyValueRecord : public RecordContainer {
public:
    KeyValueRecord() {
        AddManagedColumn("KEY", Key);
        AddManagedColumn("VALUE", Value);
    }
    explicit KeyValueRecord(TKey type) : KeyValueRecord() {
        Key->SetAsEnum(type);
        Value->SetAsInt(0);
    }

    std::shared_ptr<Variable::EnumVariable<TKey>> Key = std::make_shared<Variable::EnumVariable<TKey>>();
    std::shared_ptr<TValue> Value = std::make_shared<TValue>();
};

} // namespace KesDB::Container
