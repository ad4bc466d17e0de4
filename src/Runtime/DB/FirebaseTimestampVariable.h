#pragma once

#include "Runtime/DB/CompositeVariableBase.h"
#include "Runtime/DB/Delegate.h"
#include "Runtime/DB/DictionaryContainer.h"
#include "Runtime/DB/IntVariable.h"

namespace KesDB::Variable {

// A server timestamp of whole seconds and nanoseconds, kept as two integer cells. It reads only the
// object form {"_seconds":..,"_nanoseconds":..}; its written form, the quoted text "s.n", does not
// read back into it.
class FirebaseTimestampVariable : public Container::DictionaryContainer<IntVariable>, public CompositeVariableBase {
public:
    using TimestampCallback = Callback<FirebaseTimestampVariable&>;

    static inline const std::string SECONDS = "_seconds";
    static inline const std::string NANO_SECONDS = "_nanoseconds";

    FirebaseTimestampVariable();

    void AddOnChangedValueActions(const TimestampCallback& callback) { onChangedValueActions.Add(callback); }
    void RemoveOnChangedValueActions(const TimestampCallback& callback) { onChangedValueActions.Remove(callback); }
    void Subscribe(const TimestampCallback&, bool) { throw NotImplemented(); }
    void Unsubscribe(const TimestampCallback&) { throw NotImplemented(); }
    using CompositeVariableBase::AddOnChangedValueActions;
    using CompositeVariableBase::RemoveOnChangedValueActions;
    using CompositeVariableBase::Subscribe;
    using CompositeVariableBase::Unsubscribe;

    std::shared_ptr<IntVariable> Seconds() const { return Get(SECONDS); }
    std::shared_ptr<IntVariable> NonoSeconds() const { return Get(NANO_SECONDS); }

    // Seconds, ".", nanoseconds, without leading zeros (5 s and 30 ns give "5.30").
    std::string AsString() const override;

    void NotifyChanged() override { onChangedValueActions.Invoke(*this); }
    using CompositeVariableBase::NotifyChanged;
    void ClearNotifyAndBinding() override { onChangedValueActions.Clear(); }

    void BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) override;
    void BuildFormattedString(std::string& builder, Storage::IStringFormatter& formatter) const override;

private:
    Event<FirebaseTimestampVariable&> onChangedValueActions;
};

} // namespace KesDB::Variable
