#pragma once

#include "Runtime/DB/Delegate.h"
#include "Runtime/DB/IVariable.h"

namespace KesDB::Variable {

// What every plain variable shares: its change subscribers, their rules, value equality and the
// hand-off to the text writer and reader. Subclasses hold the value and convert it.
class VariableBase : public virtual IVariable {
public:
    void AddOnChangedValueActions(const ChangedCallback& callback) override;
    void RemoveOnChangedValueActions(const ChangedCallback& callback) override;
    void Subscribe(const ChangedCallback& callback, bool needFirstCall) override;
    void Unsubscribe(const ChangedCallback& callback) override;
    void UnsubscribeAll() override;
    // Calls every subscriber with the variable, in subscription order; a subscriber that raises ends
    // the walk and its error reaches the caller (after a setter has already stored the value).
    void NotifyChanged() override;
    // The argument is ignored: subscribers always receive this variable.
    void NotifyChanged(IVariableReadOnly* value) override;
    bool IsEqual(const IVariable* variable) const override;
    void ClearNotifyAndBinding() override;

    IVariable* AsVariable() override { return this; }
    // Bare token through the reader's number entry; StringVariable reads quoted text instead.
    void BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) override;
    void BuildFormattedString(std::string& builder, Storage::IStringFormatter& formatter) const override;

protected:
    Event<IVariableReadOnly&> onChangedValueActions;
};

} // namespace KesDB::Variable
