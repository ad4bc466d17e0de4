#pragma once

#include "Runtime/DB/CompositeVariableBase.h"
#include "Runtime/DB/Delegate.h"
#include "Runtime/DB/DictionaryContainer.h"

namespace KesDB::Variable {

// A composite variable kept as a dictionary of `Cell` components (the colour, the vectors, the
// timestamp), with typed change callbacks of its own that receive it as `Observed` (itself, or the
// read face it hands out). It reads either its quoted text or an object of components and writes
// its text form.
template <class Self, class Cell, class Observed = Self>
class CompositeVariable : public Container::DictionaryContainer<Cell>, public CompositeVariableBase {
public:
    using TypedCallback = Callback<Observed&>;

    void AddOnChangedValueActions(const TypedCallback& callback) { onChangedValueActions.Add(callback); }
    void RemoveOnChangedValueActions(const TypedCallback& callback) { onChangedValueActions.Remove(callback); }
    void Subscribe(const TypedCallback& callback, bool needFirstCall) {
        onChangedValueActions.Add(callback);
        if (needFirstCall && callback) callback(AsObserved());
    }
    void Unsubscribe(const TypedCallback& callback) { onChangedValueActions.Remove(callback); }
    using CompositeVariableBase::AddOnChangedValueActions;
    using CompositeVariableBase::RemoveOnChangedValueActions;
    using CompositeVariableBase::Subscribe;
    using CompositeVariableBase::Unsubscribe;

    void NotifyChanged() override { onChangedValueActions.Invoke(AsObserved()); }
    using CompositeVariableBase::NotifyChanged;
    void ClearNotifyAndBinding() override { onChangedValueActions.Clear(); }

    void BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) override {
        if (Storage::IStringParser::IsQuoteAt(json, counter)) {
            parser.BuildStringVariable(*this, json, counter);
        } else {
            parser.BuildDictionaryContainer(*this, json, counter);
        }
    }
    void BuildFormattedString(std::string& builder, Storage::IStringFormatter& formatter) const override {
        formatter.BuildFormattedString(static_cast<const IVariable&>(*this), builder);
    }

protected:
    Observed& AsObserved() { return static_cast<Self&>(*this); }

    Event<Observed&> onChangedValueActions;
};

} // namespace KesDB::Variable
