/*
 * Filters the starting value as well as later ones, then notifies.
 */
#include "Runtime/DB/FloatVariableWithSetter.h"

namespace KesDB::Variable {

FloatVariableWithSetter::FloatVariableWithSetter(Filter filter, float value) : setter(std::move(filter)) {
    SetData(value);
    SetAsFloat(static_cast<double>(value));
}

void FloatVariableWithSetter::SetAsFloat(double value) {
    // An empty filter raises std::bad_function_call here, before the new value is stored.
    SetData(setter(static_cast<float>(value)));
    NotifyChanged();
}

} // namespace KesDB::Variable
