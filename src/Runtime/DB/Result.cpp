/*
 * Builds a result by moving both strings into their fields, and renders only code and message as
 * text, the code in current-locale digits.
 */
#include "Runtime/DB/Result.h"

#include "Runtime/DB/NumberText.h"

#include <utility>

namespace KesDB {

Result::Result(std::int32_t code, std::string path, std::int32_t hashCode, std::string message)
    : Code(code), Message(std::move(message)), HashCode(hashCode), Path(std::move(path)) {}

std::string Result::ToString() const {
    return "Code:" + NumberText::FormatInt(Code, NumberText::Locale::Current) + ", Message : " + Message;
}

} // namespace KesDB
