#pragma once

#include "Runtime/DB/Delegate.h"

#include <map>

namespace KesDB::Variable {

// Per-value actions of an enum variable: the action stored for a value runs whenever the variable
// is set to that value. Reading a value without an entry gives an empty action and adds nothing; a
// user adds a function by reading the entry, combining and storing it back.
template <class T> class OnChangedValueToDelegator {
public:
    using Action = Delegate<>;

    Action Get(T value) const {
        auto found = onSetValueActions.find(value);
        return found == onSetValueActions.end() ? Action() : found->second;
    }
    void Set(T value, Action action) { onSetValueActions[value] = std::move(action); }

private:
    std::map<T, Action> onSetValueActions;
};

} // namespace KesDB::Variable
