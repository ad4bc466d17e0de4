/*
 * Stores float values, announces each set, and parses text in two passes, the whole text first and
 * then only its number characters.
 */
#include "Runtime/DB/FloatVariable.h"

#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/NumberText.h"

namespace KesDB::Variable {

void FloatVariable::SetAsFloat(float value) {
    // Stored before notifying, so callbacks read the new value; setting an equal value notifies
    // too.
    SetData(value);
    NotifyChanged();
}

int FloatVariable::AsInt() const {
    return NumberText::TruncateToInt(data());
}

std::string FloatVariable::AsString() const {
    return NumberText::FormatFloat(data(), NumberText::Locale::Invariant);
}

float FloatVariable::parse(const std::string& text) {
    float value = 0.0f;
    if (NumberText::TryParseFloat(text, value, NumberText::Locale::Invariant)) return value;
    return ParseStripped(text);
}

float FloatVariable::ParseStripped(const std::string& text) {
    std::string stripped;
    for (char c : text) {
        // "1,234.5 kg" becomes "1234.5", but "1e3x" loses its exponent mark and becomes "13".
        if ((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-') stripped += c;
    }
    float value = 0.0f;
    if (!NumberText::TryParseFloat(stripped, value, NumberText::Locale::Invariant))
        throw FormatException("Input string was not in a correct format.");
    return value;
}

} // namespace KesDB::Variable
