#pragma once

#include "Runtime/DB/CompositeVariableBase.h"
#include "Runtime/DB/Delegate.h"
#include "Runtime/DB/DictionaryContainer.h"
#include "Runtime/DB/IntVariable.h"

#include <utility>

namespace KesDB::Variable {

// An integer vector kept as two integer cells "x" and "y". Its text is "x,y"; it reads either that
// quoted text or an object of components.
class VectorIntVariable : public Container::DictionaryContainer<IntVariable>, public CompositeVariableBase {
public:
    using VectorCallback = Callback<VectorIntVariable&>;
    using Pair = std::pair<int, int>;

    VectorIntVariable() : VectorIntVariable(0, 0) {}
    VectorIntVariable(int x, int y);

    void AddOnChangedValueActions(const VectorCallback& callback) { onChangedValueActions.Add(callback); }
    void RemoveOnChangedValueActions(const VectorCallback& callback) { onChangedValueActions.Remove(callback); }
    void Subscribe(const VectorCallback& callback, bool needFirstCall);
    void Unsubscribe(const VectorCallback& callback) { onChangedValueActions.Remove(callback); }
    using CompositeVariableBase::AddOnChangedValueActions;
    using CompositeVariableBase::RemoveOnChangedValueActions;
    using CompositeVariableBase::Subscribe;
    using CompositeVariableBase::Unsubscribe;

    int X() const { return Get("x")->data(); }
    int Y() const { return Get("y")->data(); }
    // Stores the component, notifies its cell, then the vector's subscribers.
    void SetX(int value) { SetComponent("x", value, true); }
    void SetY(int value) { SetComponent("y", value, true); }
    Pair AsVector() const { return {X(), Y()}; }
    // Both components notify their cells, then the vector's subscribers once.
    void SetAsVector(const Pair& value);
    Pair AsVectorWithoutNotify() const { return AsVector(); }
    void SetAsVectorWithoutNotify(const Pair& value);
    bool Equals(const Pair& value) const { return X() == value.first && Y() == value.second; }

    std::string AsString() const override;
    // Each parsed piece goes through SetX or SetY, so the vector's subscribers run once per piece.
    // Text without "," raises IndexOutOfRangeException after x was handled.
    void SetAsString(const std::string& value) override;
    std::string ToString() const override { return AsString(); }

    void NotifyChanged() override { onChangedValueActions.Invoke(*this); }
    using CompositeVariableBase::NotifyChanged;
    void ClearNotifyAndBinding() override { onChangedValueActions.Clear(); }

    void BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) override;
    void BuildFormattedString(std::string& builder, Storage::IStringFormatter& formatter) const override;

private:
    void SetComponent(const char* key, int value, bool notifyVector);

    Event<VectorIntVariable&> onChangedValueActions;
};

} // namespace KesDB::Variable
