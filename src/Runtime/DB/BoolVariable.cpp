#include "Runtime/DB/BoolVariable.h"

#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/NumberText.h"

namespace KesDB::Variable {

void BoolVariable::SetAsBool(bool value) {
    SetData(value);
    NotifyChanged();
}

void BoolVariable::SetAsString(const std::string& value) {
    bool parsed = false;
    if (!NumberText::TryParseBool(value, parsed))
        // The text may come from a decrypted table file: the message never quotes it.
        throw FormatException("String was not recognized as a valid Boolean.");
    SetAsBool(parsed);
}

void BoolVariable::SetValueIfChagned(bool value) {
    if (data() != value) SetAsBool(value);
}

} // namespace KesDB::Variable
