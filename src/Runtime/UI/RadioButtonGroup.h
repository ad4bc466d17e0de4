#pragma once

#include "Runtime/DB/IntVariable.h"
#include "Runtime/UI/ICheckButton.h"
#include "Runtime/UI/OwnVariable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace KesUtil::UI {

// A set of two-state buttons of which exactly one is on. A click on a button that is off selects
// it, turns the others off and moves the index to it; setting the index from code does the same
// through the button. A click on the selected button does nothing.
class RadioButtonGroup : public engine::Component {
public:
    // The buttons' objects, each carrying an ICheckButton.
    std::vector<engine::Ref<engine::GameObject>> checkButtons;
    // The index of the button that is on; read, subscribe or set it.
    const std::shared_ptr<KesDB::Variable::IntVariable>& SelectedButtonIndex() const {
        return selectedButtonIndex.get();
    }

    void Awake() override;

private:
    void OnSelectedIndex(int index);
    void OnButtonChanged(KesDB::Variable::IVariableReadOnly& changed);

    // The ICheckButton of each object, in order.
    std::vector<engine::Ref<ICheckButton>> buttons;
    OwnVariable<KesDB::Variable::IntVariable> selectedButtonIndex{0};
};

} // namespace KesUtil::UI
