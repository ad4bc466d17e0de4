/*
 * Keeps a group of two-state buttons and an index in step through subscriptions in both
 * directions. A button that turns on makes OnButtonChanged store its index and turn the others
 * off, and a new index makes OnSelectedIndex turn on its button.
 */
#include "Runtime/UI/RadioButtonGroup.h"

#include "Runtime/UI/OwnListener.h"

#include <stdexcept>
#include <string>

namespace KesUtil::UI {

using KesDB::Variable::IVariableReadOnly;

void RadioButtonGroup::Awake() {
    buttons.clear();
    for (const engine::Ref<engine::GameObject>& object : checkButtons) {
        ICheckButton* button = object ? object->GetComponent<ICheckButton>() : nullptr;
        if (!button) throw std::invalid_argument("[RadioButtonGroup] a check button object carries no check button");
        buttons.emplace_back(button);
        // Done before the subscription below, so clearing the initial state does not reach
        // OnButtonChanged.
        button->IsSelect()->SetAsBool(false);
        button->SetIgnoreUnselectTouch(true);
        button->IsSelect()->Subscribe(
            OwnListener(this,
                        [](RadioButtonGroup& group, IVariableReadOnly& changed) { group.OnButtonChanged(changed); }),
            false);
    }
    // Subscribed after the loop, because OnSelectedIndex checks the index against the filled
    // button list.
    selectedButtonIndex->Subscribe(
        OwnListener(this,
                    [](RadioButtonGroup& group, IVariableReadOnly& index) { group.OnSelectedIndex(index.AsInt()); }),
        true);
}

void RadioButtonGroup::OnSelectedIndex(int index) {
    if (index < 0 || index >= static_cast<int>(buttons.size()))
        throw std::out_of_range("[RadioButtonGroup] no button at index " + std::to_string(index));
    ICheckButton* button = buttons[index].get();
    // The state check ends the round trip when the index was moved by the button itself.
    if (button && !button->IsSelect()->AsBool()) button->IsSelect()->SetAsBool(true);
}

void RadioButtonGroup::OnButtonChanged(IVariableReadOnly& changed) {
    // Ignores the changes to off, including those that the loop below causes.
    if (!changed.AsBool()) return;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        ICheckButton* button = buttons[i].get();
        if (!button) continue;
        const std::shared_ptr<KesDB::Variable::BoolVariable>& state = button->IsSelect();
        if (static_cast<IVariableReadOnly*>(state.get()) == &changed) {
            selectedButtonIndex->SetAsInt(static_cast<int>(i));
        } else {
            state->SetAsBool(false);
        }
    }
}

} // namespace KesUtil::UI
