#pragma once

#include "Runtime/DB/Callback.h"

#include <string>

namespace KesDB::Variable {

// The read and observe side of a variable.
class IVariableReadOnly {
public:
    using ChangedCallback = Callback<IVariableReadOnly&>;

    virtual ~IVariableReadOnly() = default;

    virtual void AddOnChangedValueActions(const ChangedCallback& callback) = 0;
    virtual void RemoveOnChangedValueActions(const ChangedCallback& callback) = 0;
    // Appends the callback; with `needFirstCall` it is also called once at once with the variable.
    virtual void Subscribe(const ChangedCallback& callback, bool needFirstCall) = 0;
    virtual void Unsubscribe(const ChangedCallback& callback) = 0;
    virtual void UnsubscribeAll() = 0;
    virtual void NotifyChanged() = 0;
    virtual void NotifyChanged(IVariableReadOnly* value) = 0;

    virtual int AsInt() const = 0;
    virtual std::string AsString() const = 0;
    virtual float AsFloat() const = 0;
    virtual bool AsBool() const = 0;
};

} // namespace KesDB::Variable
