/*
 * Holds an on/off state and draws it as a button colour and one of two head objects. Each setter
 * stores the state first and ends in Show, which reads the stored field; SetValue raises the
 * change event in between.
 */
#include "Runtime/UI/ToggleSwitch.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <utility>

namespace KesUtil::UI {

void ToggleSwitch::Awake() {
    // Goes through SetValue, so the initial state raises the change event too.
    SetValue(value);
}

void ToggleSwitch::SetValue(bool newValue) {
    value = newValue;
    OnChagnedValue.Invoke(value);
    Show();
}

void ToggleSwitch::SetValueWithoutNotify(bool newValue) {
    value = newValue;
    Show();
}

void ToggleSwitch::ToggleValue() {
    SetValue(!value);
}

void ToggleSwitch::Show() {
    if (engine::Button* target = button.get()) {
        if (auto* image = dynamic_cast<engine::Image*>(target->targetGraphic.get()))
            image->color = value ? backgroundColorOn : backgroundColorOff;
    }
    if (onHead) onHead->SetActive(value);
    if (offHead) offHead->SetActive(!value);
}

int ToggleSwitch::AddListener(std::function<void()> action) {
    engine::Button* target = button.get();
    // Without a button nothing is added and the id is 0.
    return target ? target->onClick.AddListener(std::move(action)) : 0;
}

void ToggleSwitch::RemoveListener(int id) {
    if (engine::Button* target = button.get()) target->onClick.RemoveListener(id);
}

void ToggleSwitch::RemoveAllListeners() {
    if (engine::Button* target = button.get()) target->onClick.RemoveAllListeners();
}

} // namespace KesUtil::UI
