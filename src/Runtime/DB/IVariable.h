#pragma once

#include "Runtime/DB/IBindRmover.h"
#include "Runtime/DB/IDataBase.h"
#include "Runtime/DB/IVariableReadOnly.h"

#include <string>

namespace KesDB::Variable {

// A variable that can be written. Every variable offers its value in the four plain forms whatever
// its own kind: a getter converts and never notifies, a setter converts, stores and then notifies.
class IVariable : public virtual IDataBase, public virtual IBindRmover, public virtual IVariableReadOnly {
public:
    virtual bool IsEqual(const IVariable* variable) const = 0;

    using IVariableReadOnly::AsBool;
    using IVariableReadOnly::AsFloat;
    using IVariableReadOnly::AsInt;
    using IVariableReadOnly::AsString;

    virtual void SetAsInt(int value) = 0;
    virtual void SetAsString(const std::string& value) = 0;
    virtual void SetAsFloat(float value) = 0;
    virtual void SetAsBool(bool value) = 0;
};

} // namespace KesDB::Variable
