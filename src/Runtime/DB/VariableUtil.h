#pragma once

#include "Runtime/DB/DataType.h"
#include "Runtime/DB/IVariable.h"

#include <memory>
#include <vector>

namespace KesDB::Variable {

// Value equality of cells and the moves of subscriptions from one variable to another.
class VariableUtil {
public:
    // Equality by kind: Int and Enum by AsInt, Float within 0.00001, Bool by AsBool, the container
    // kinds never, every other kind by AsString. Different kinds are never equal.
    static bool IsEqual(const IVariable* variable1, const IVariable* variable2);
    // Equality of the texts the shared writer makes for the two cells.
    static bool IsEqual(const IDataBase* data1, const IDataBase* data2);
    // Int, Float, String and Bool.
    static bool IsVariableType(DataType type);

    // Moves the callbacks from the variable in `member` (when there is one) to `value`, stores it
    // there and notifies it.
    static void SetVariableProperty(std::shared_ptr<IVariable>& member, std::shared_ptr<IVariable> value,
                                    const std::vector<IVariableReadOnly::ChangedCallback>& callbacks);
    static void SetVariableProperty(std::shared_ptr<IVariable>& member, std::shared_ptr<IVariable> value,
                                    const IVariableReadOnly::ChangedCallback& callback);

    // For a list slot: moves the added and cleared callbacks (each when given) to the new list and
    // stores it; nothing is notified.
    template <class ListPtr, class Added, class Cleared>
    static void SetVariableProperty(ListPtr& member, ListPtr value, const Added& addedCallback,
                                    const Cleared& clearedCallback) {
        if (member) {
            if (addedCallback) member->UnsubscribeOnAddedValueActions(addedCallback);
            if (clearedCallback) member->UnsubscribeOnClearedValueActions(clearedCallback);
        }
        member = std::move(value);
        if (member) {
            if (addedCallback) member->SubscribeOnAddedValueActions(addedCallback);
            if (clearedCallback) member->SubscribeOnClearedValueActions(clearedCallback);
        }
    }
};

} // namespace KesDB::Variable
