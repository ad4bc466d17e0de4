/*
 * Implements the integer variable's setters and its conversions from and to text. The float setter
 * goes through SetAsInt, which stores before it notifies, so subscribers already see the new
 * value.
 */
#include "Runtime/DB/IntVariable.h"

#include "Runtime/DB/FloatVariable.h"
#include "Runtime/DB/NumberText.h"

namespace KesDB::Variable {

void IntVariable::SetAsInt(int value) {
    SetData(value);
    NotifyChanged();
}

void IntVariable::SetAsFloat(float value) {
    SetAsInt(NumberText::TruncateToInt(value));
}

std::string IntVariable::AsString() const {
    return NumberText::FormatInt(data(), NumberText::Locale::Current);
}

int IntVariable::parse(const std::string& text) {
    int value = 0;
    if (NumberText::TryParseInt(text, value, NumberText::Locale::Current)) return value;
    // "12px" fails as an integer above, is stripped to "12", read as 12.0 and truncated to 12.
    return NumberText::TruncateToInt(FloatVariable::ParseStripped(text));
}

} // namespace KesDB::Variable
