/*
 * Shows an integer in a text and steps it by a gap. Add and Sub go through Step, which stores the
 * clamped result, and the subscription made in Awake writes the value to the text.
 */
#include "Runtime/UI/NumberChange.h"

#include "Runtime/UI/OwnListener.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Text.h"

namespace KesUtil::UI {

void NumberChange::Awake() {
    value->Subscribe(OwnListener(this,
                                 [](NumberChange& stepper, KesDB::Variable::IVariableReadOnly& shown) {
                                     if (engine::Text* text = stepper.valueText.get())
                                         text->text = engine::Format(stepper.valueFormat, shown.AsInt());
                                 }),
                     true);
}

void NumberChange::Add() {
    Step(gapValue);
}

void NumberChange::Sub() {
    Step(-gapValue);
}

void NumberChange::Step(int by) {
    const int next = value->AsInt() + by;
    // With limits 0 to 10, a gap of 3 and a value of 9, Add computes 12 and stores 10.
    value->SetAsInt(next < minValue ? minValue : next > maxValue ? maxValue : next);
}

} // namespace KesUtil::UI
