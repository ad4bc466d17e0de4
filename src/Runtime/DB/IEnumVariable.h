/*
 * Adds to a variable a set of callbacks, a delegator and a getter and setter that work with the
 * enumeration type T. The using-declarations keep the inherited Subscribe and Unsubscribe
 * overloads visible, which the typed overloads declared here would otherwise hide.
 */
#pragma once

#include "Runtime/DB/IVariable.h"
#include "Runtime/DB/OnChangedValueToDelegator.h"

namespace KesDB::Variable {

// An enum variable seen with its enumeration type.
template <class T> class IEnumVariable : public virtual IVariable {
public:
    using EnumCallback = Callback<IEnumVariable<T>&>;

    using IVariableReadOnly::Subscribe;
    using IVariableReadOnly::Unsubscribe;
    virtual void Subscribe(const EnumCallback& callback, bool needFirstCall) = 0;
    virtual void Unsubscribe(const EnumCallback& callback) = 0;
    virtual OnChangedValueToDelegator<T>& OnSetValueActions() = 0;
    virtual void SetOnSetValueActions(OnChangedValueToDelegator<T> actions) = 0;
    virtual T AsEnum() const = 0;
    virtual void SetAsEnum(T value) = 0;
};

} // namespace KesDB::Variable
