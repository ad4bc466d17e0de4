/*
 * Keeps an integer pair in two child cells and serves two levels of subscribers, those of a single
 * cell and those of the whole vector. After construction, writes go through SetComponent, whose
 * flag decides whether the vector's subscribers run after the cell's. SetAsVector turns that flag
 * off for both halves, so the pair is announced once.
 */
#include "Runtime/DB/VectorIntVariable.h"

#include "Runtime/DB/NumberText.h"

namespace KesDB::Variable {

VectorIntVariable::VectorIntVariable(int x, int y) {
    Set("x", std::make_shared<IntVariable>(x));
    Set("y", std::make_shared<IntVariable>(y));
}

void VectorIntVariable::SetComponent(const char* key, int value, bool notifyVector) {
    auto cell = Get(key);
    cell->SetData(value);
    cell->NotifyChanged();
    if (notifyVector && onChangedValueActions.HasSubscribers()) onChangedValueActions.Invoke(*this);
}

void VectorIntVariable::SetAsVectorWithoutNotify(const Pair& value) {
    SetComponent("x", value.first, false);
    SetComponent("y", value.second, false);
}

void VectorIntVariable::SetAsVector(const Pair& value) {
    SetAsVectorWithoutNotify(value);
    if (onChangedValueActions.HasSubscribers()) onChangedValueActions.Invoke(*this);
}

std::string VectorIntVariable::AsString() const {
    return NumberText::FormatInt(X(), NumberText::Locale::Current) + "," +
           NumberText::FormatInt(Y(), NumberText::Locale::Current);
}

void VectorIntVariable::SetAsString(const std::string& value) {
    auto pieces = SplitPair(value);
    int component = 0;
    // A piece that does not parse is skipped: "3,abc" sets x to 3 and leaves y as it was.
    if (NumberText::TryParseInt(pieces[0], component, NumberText::Locale::Current)) SetX(component);
    if (pieces.size() < 2) throw IndexOutOfRangeException();
    if (NumberText::TryParseInt(pieces[1], component, NumberText::Locale::Current)) SetY(component);
}

} // namespace KesDB::Variable
