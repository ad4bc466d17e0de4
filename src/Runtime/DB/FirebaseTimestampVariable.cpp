/*
 * Seeds both cells with zero, so the getters have cells to return before any text is read, and
 * leaves all parsing to the dictionary reader.
 */
#include "Runtime/DB/FirebaseTimestampVariable.h"

#include "Runtime/DB/NumberText.h"

namespace KesDB::Variable {

FirebaseTimestampVariable::FirebaseTimestampVariable() {
    Set(SECONDS, std::make_shared<IntVariable>(0));
    Set(NANO_SECONDS, std::make_shared<IntVariable>(0));
}

std::string FirebaseTimestampVariable::AsString() const {
    // Both parts are formatted for the current locale, whereas a FloatVariable's text is
    // invariant.
    return NumberText::FormatInt(Seconds()->AsInt(), NumberText::Locale::Current) + "." +
           NumberText::FormatInt(NonoSeconds()->AsInt(), NumberText::Locale::Current);
}

void FirebaseTimestampVariable::BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) {
    parser.BuildDictionaryContainer(*this, json, counter);
}

} // namespace KesDB::Variable
