/*
 * Keeps one text and converts it on every typed read or write, so no parsed value is cached. Each
 * setter ends in SetAsString, which stores and then notifies. Numbers are written and parsed in
 * the current locale, so a locale change between the two can alter how the text reads.
 */
#include "Runtime/DB/StringVariable.h"

#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/IStringParser.h"
#include "Runtime/DB/NumberText.h"

namespace KesDB::Variable {

void StringVariable::SetAsString(const std::string& value) {
    // The text is stored before the notification so that observers read the new value.
    SetData(value);
    NotifyChanged();
}

int StringVariable::AsInt() const {
    int value = 0;
    if (!NumberText::TryParseInt(data(), value, NumberText::Locale::Current))
        throw FormatException("Input string was not in a correct format.");
    return value;
}

void StringVariable::SetAsInt(int value) {
    SetAsString(NumberText::FormatInt(value, NumberText::Locale::Current));
}

float StringVariable::AsFloat() const {
    double value = 0.0;
    if (!NumberText::TryParseDouble(data(), value, NumberText::Locale::Current))
        throw FormatException("Input string was not in a correct format.");
    // Parsed as a double and narrowed, so digits beyond float precision are lost.
    return static_cast<float>(value);
}

void StringVariable::SetAsFloat(float value) {
    SetAsString(NumberText::FormatFloat(value, NumberText::Locale::Current));
}

bool StringVariable::AsBool() const {
    std::string text = data();
    // The length test rejects early: "TRUE" and "True" pass on to the lower-casing, while "true "
    // has five characters and is false.
    if (text.size() != 4) return false;
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text == "true";
}

void StringVariable::BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) {
    parser.BuildStringVariable(*this, json, counter);
}

} // namespace KesDB::Variable
