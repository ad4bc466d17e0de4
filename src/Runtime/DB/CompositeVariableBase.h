#pragma once

#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/IVariable.h"

#include <string>
#include <vector>

namespace KesDB::Variable {

// The part of the variable face that composite variables (colour, vectors, timestamp) do not
// support: number conversions, value equality, untyped subscriptions and the notification with a
// value all raise the not-implemented error and change nothing. Each composite gives its own text
// conversion and its own typed callbacks.
class CompositeVariableBase : public virtual IVariable {
public:
    bool IsEqual(const IVariable*) const override { throw NotImplemented(); }
    int AsInt() const override { throw NotImplemented(); }
    void SetAsInt(int) override { throw NotImplemented(); }
    float AsFloat() const override { throw NotImplemented(); }
    void SetAsFloat(float) override { throw NotImplemented(); }
    bool AsBool() const override { throw NotImplemented(); }
    void SetAsBool(bool) override { throw NotImplemented(); }
    void AddOnChangedValueActions(const ChangedCallback&) override { throw NotImplemented(); }
    void RemoveOnChangedValueActions(const ChangedCallback&) override { throw NotImplemented(); }
    void Subscribe(const ChangedCallback&, bool) override { throw NotImplemented(); }
    void Unsubscribe(const ChangedCallback&) override { throw NotImplemented(); }
    void UnsubscribeAll() override { throw NotImplemented(); }
    void NotifyChanged(IVariableReadOnly*) override { throw NotImplemented(); }
    void SetAsString(const std::string&) override { throw NotImplemented(); }
    using IVariable::NotifyChanged;

protected:
    static NotImplementedException NotImplemented() { return NotImplementedException(); }
    // Splits pair text at every ","; the pieces after the second are ignored by the callers.
    static std::vector<std::string> SplitPair(const std::string& text);
};

} // namespace KesDB::Variable
