/*
 * Keeps a plain variable's change subscribers in one event and passes comparison, reading and
 * writing on to shared helpers. Both pairs of add and remove methods work on that same event, so a
 * callback added through one pair can be removed through the other.
 */
#include "Runtime/DB/VariableBase.h"

#include "Runtime/DB/IStringFormatter.h"
#include "Runtime/DB/IStringParser.h"
#include "Runtime/DB/VariableUtil.h"

namespace KesDB::Variable {

void VariableBase::AddOnChangedValueActions(const ChangedCallback& callback) {
    onChangedValueActions.Add(callback);
}

void VariableBase::RemoveOnChangedValueActions(const ChangedCallback& callback) {
    onChangedValueActions.Remove(callback);
}

void VariableBase::Subscribe(const ChangedCallback& callback, bool needFirstCall) {
    onChangedValueActions.Add(callback);
    // The first call goes straight to the new callback instead of through the event, so earlier
    // subscribers are not called again.
    if (needFirstCall && callback) callback(*this);
}

void VariableBase::Unsubscribe(const ChangedCallback& callback) {
    onChangedValueActions.Remove(callback);
}

void VariableBase::UnsubscribeAll() {
    onChangedValueActions.Clear();
}

void VariableBase::NotifyChanged() {
    onChangedValueActions.Invoke(*this);
}

void VariableBase::NotifyChanged(IVariableReadOnly*) {
    NotifyChanged();
}

bool VariableBase::IsEqual(const IVariable* variable) const {
    return VariableUtil::IsEqual(this, variable);
}

void VariableBase::ClearNotifyAndBinding() {
    onChangedValueActions.Clear();
}

void VariableBase::BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) {
    parser.BuildNumberVariable(*this, json, counter);
}

void VariableBase::BuildFormattedString(std::string& builder, Storage::IStringFormatter& formatter) const {
    // The cast selects the formatter's overload for variables.
    formatter.BuildFormattedString(static_cast<const IVariable&>(*this), builder);
}

} // namespace KesDB::Variable
