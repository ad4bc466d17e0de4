/*
 * Holds a pair of floats and converts it to and from text in two forms: a comma-separated string,
 * and an object with x and y entries. Reading picks the form by whether a quote stands at the
 * position. The object form is scanned here directly, while the quoted form goes through the
 * parser's string entry. Numbers are parsed and written in the current locale.
 */
#include "Runtime/DB/Vector2Variable.h"

#include "Runtime/DB/IStringFormatter.h"
#include "Runtime/DB/IStringParser.h"
#include "Runtime/DB/NumberText.h"

#include <algorithm>
#include <cmath>

namespace KesDB::Variable {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Every entry "x":<number> or "y":<number> in the text, with no white space anywhere in it. A
// number is an optional sign, digits, and optionally any one character followed by digits (so the
// current locale's decimal mark matches too); exponents are not matched.
std::vector<std::pair<char, std::string>> ScanEntries(const std::string& text) {
    std::vector<std::pair<char, std::string>> entries;
    // The shortest entry, such as "x":1, takes five characters, so index at + 4 must exist.
    for (size_t at = 0; at + 4 < text.size(); ++at) {
        if (text[at] != '"' || (text[at + 1] != 'x' && text[at + 1] != 'y') || text[at + 2] != '"' ||
            text[at + 3] != ':')
            continue;
        size_t end = at + 4;
        if (text[end] == '+' || text[end] == '-') ++end;
        size_t digits = end;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
        // A sign or key without digits gives no entry, and the scan goes on from the next
        // character.
        if (end == digits) continue;
        // The separator counts only when a digit follows. In {"x":1.5,"y":-2} the point joins 1
        // and 5, while the comma after 1.5 is followed by a quote and ends the number.
        if (end + 1 < text.size() && IsDigit(text[end + 1])) {
            end += 1;
            while (end < text.size() && IsDigit(text[end]))
                ++end;
        }
        entries.emplace_back(text[at + 1], text.substr(at + 4, end - (at + 4)));
        // The loop's own increment then lands on the first character after the number.
        at = end - 1;
    }
    return entries;
}

} // namespace

void Vector2Variable::Subscribe(const Vector2Callback& callback, bool needFirstCall) {
    onChangedValueActions.Add(callback);
    if (needFirstCall && callback) callback(*this);
}

void Vector2Variable::SetAsVector(const engine::Vector2& value) {
    // The value is stored before subscribers run, so they read the new one. It is not compared
    // with the old one, so setting an equal vector notifies too.
    SetAsVectorWithoutNotify(value);
    if (onChangedValueActions.HasSubscribers()) NotifyChanged();
}

void Vector2Variable::SetAsVectorWithoutNotify(const engine::Vector2& value) {
    x = value.x;
    y = value.y;
}

void Vector2Variable::SetFloor() {
    // Truncation goes toward zero: 1.7 becomes 1 and -1.5 becomes -1.
    x = std::trunc(x);
    y = std::trunc(y);
    if (onChangedValueActions.HasSubscribers()) NotifyChanged();
}

std::string Vector2Variable::AsString() const {
    return NumberText::FormatFloat(x, NumberText::Locale::Current) + "," +
           NumberText::FormatFloat(y, NumberText::Locale::Current);
}

void Vector2Variable::SetAsString(const std::string& value) {
    auto pieces = SplitPair(value);
    float component = 0;
    // A piece that does not parse leaves its component as it was. No subscriber is notified by
    // this method.
    if (NumberText::TryParseFloat(pieces[0], component, NumberText::Locale::Current)) x = component;
    if (pieces.size() < 2) throw IndexOutOfRangeException();
    if (NumberText::TryParseFloat(pieces[1], component, NumberText::Locale::Current)) y = component;
}

void Vector2Variable::ScanObject(std::string_view json, int& counter) {
    // Clamping to the text's bounds keeps substr from throwing on a position outside it.
    size_t from = std::min(static_cast<size_t>(counter < 0 ? 0 : counter), json.size());
    size_t close = json.find('}', from);
    size_t end = close == std::string_view::npos ? json.size() : close + 1;
    std::string collected(json.substr(from, end - from));
    counter = static_cast<int>(close == std::string_view::npos ? json.size() : close);

    auto matches = ScanEntries(collected);
    if (matches.size() < 2) throw IndexOutOfRangeException();
    bool xFirst = matches[0].first == 'x';
    float first = 0, second = 0;
    // Both numbers are parsed into locals first, so a failure leaves x and y unchanged.
    if (!NumberText::TryParseFloat(matches[0].second, first, NumberText::Locale::Current) ||
        !NumberText::TryParseFloat(matches[1].second, second, NumberText::Locale::Current))
        throw FormatException("Input string was not in a correct format.");
    // The entries may come in either order: {"y":2,"x":1} gives first = 2 and second = 1, stored
    // as x = 1 and y = 2.
    x = xFirst ? first : second;
    y = xFirst ? second : first;
    // Moves from the closing brace to the character behind it.
    ++counter;
}

void Vector2Variable::BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) {
    if (Storage::IStringParser::IsQuoteAt(json, counter)) {
        parser.BuildStringVariable(*this, json, counter);
    } else {
        ScanObject(json, counter);
    }
}

void Vector2Variable::BuildFormattedString(std::string& builder, Storage::IStringFormatter& formatter) const {
    formatter.BuildFormattedString(static_cast<const IVariable&>(*this), builder);
}

} // namespace KesDB::Variable
