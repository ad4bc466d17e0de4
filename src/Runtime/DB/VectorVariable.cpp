/*
 * Stores a float pair in two child cells that convert themselves to text. A vector write notifies
 * the cells in turn, and the vector's own subscribers run only after both are stored.
 */
#include "Runtime/DB/VectorVariable.h"

#include "Runtime/DB/NumberText.h"

namespace KesDB::Variable {

VectorVariable::VectorVariable(float x, float y) {
    Set("x", std::make_shared<FloatVariable>(x));
    Set("y", std::make_shared<FloatVariable>(y));
}

// Going from (1, 2) to (3, 4), a subscriber of the x cell that reads the whole vector still sees
// (3, 2), because y is stored later.
void VectorVariable::SetAsVectorWithoutNotify(const engine::Vector2& value) {
    for (auto [cell, component] : {std::make_pair(X(), value.x), std::make_pair(Y(), value.y)}) {
        cell->SetData(component);
        cell->NotifyChanged();
    }
}

void VectorVariable::SetAsVector(const engine::Vector2& value) {
    SetAsVectorWithoutNotify(value);
    if (onChangedValueActions.HasSubscribers()) onChangedValueActions.Invoke(*this);
}

std::string VectorVariable::AsString() const {
    return X()->AsString() + "," + Y()->AsString();
}

void VectorVariable::SetAsString(const std::string& value) {
    auto pieces = SplitPair(value);
    float component = 0;
    if (NumberText::TryParseFloat(pieces[0], component, NumberText::Locale::Current)) X()->SetAsFloat(component);
    if (pieces.size() < 2) throw IndexOutOfRangeException();
    if (NumberText::TryParseFloat(pieces[1], component, NumberText::Locale::Current)) Y()->SetAsFloat(component);
}

} // namespace KesDB::Variable
