/*
 * Keeps an on/off state that changes only through Set, which turns off the rest of the group,
 * stores the value, updates the graphic and then notifies.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    memberOf = group;
}

ToggleGroup* Toggle::group() const {
    return memberOf.get();
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    if (on == value) return;
    // Runs before the new value is stored, so listeners of the other members still read this
    // toggle as off.
    if (value)
        if (ToggleGroup* g = memberOf.get()) g->TurnOthersOff(*this, notify);
    on = value;
    ShowGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    ToggleGroup* g = memberOf.get();
    if (on && g && !g->allowSwitchOff) return;
    SetIsOn(!on);
}

} // namespace engine
