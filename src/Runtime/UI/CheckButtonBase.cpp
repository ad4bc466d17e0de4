/*
 * Ties a click to a boolean variable and the variable to the display. Toggle only stores the new
 * state; the subscribed callback then calls Show.
 */
#include "Runtime/UI/CheckButtonBase.h"

#include "Runtime/UI/OwnListener.h"
#include "engine/ui/Button.h"

#include <utility>

namespace KesUtil::UI {

void CheckButtonBase::Awake() {
    // Kept in a member because Unsubscribe needs the same callback later.
    display = OwnListener(
        this, [](CheckButtonBase& button, KesDB::Variable::IVariableReadOnly& state) { button.Show(state.AsBool()); });
    isSelect->Subscribe(display, true);
    if (engine::Button* button = targetButton.get())
        button->onClick.AddListener(OwnListener(this, [](CheckButtonBase& checked) { checked.Toggle(); }));
}

void CheckButtonBase::OnDestroy() {
    isSelect->Unsubscribe(display);
}

void CheckButtonBase::SetIsSelect(std::shared_ptr<KesDB::Variable::BoolVariable> variable) {
    if (!variable) return;
    // Must come before Replace, or the old variable would keep calling this button.
    isSelect->Unsubscribe(display);
    isSelect.Replace(std::move(variable));
    // Before Awake the callback is still empty, and Awake subscribes it to whichever variable is
    // held then.
    if (display) isSelect->Subscribe(display, true);
}

void CheckButtonBase::Toggle() {
    if (ignoreUnselectTouch && isSelect->AsBool()) return;
    isSelect->SetAsBool(!isSelect->AsBool());
}

} // namespace KesUtil::UI
