#pragma once

#include "Runtime/DB/BoolVariable.h"
#include "Runtime/UI/ICheckButton.h"
#include "Runtime/UI/OwnVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace KesUtil::UI {

// What the two-state buttons share: a click on the target button turns the state over (unless it
// is on and unselect touches are ignored), and the display follows every store of the state.
class CheckButtonBase : public engine::Component, public ICheckButton {
public:
    engine::Ref<engine::Button> targetButton;

    const std::shared_ptr<KesDB::Variable::BoolVariable>& IsSelect() const override { return isSelect.get(); }
    void SetIsSelect(std::shared_ptr<KesDB::Variable::BoolVariable> variable) override;
    bool IgnoreUnselectTouch() const override { return ignoreUnselectTouch; }
    void SetIgnoreUnselectTouch(bool ignore) override { ignoreUnselectTouch = ignore; }

    void Awake() override;
    void OnDestroy() override;

protected:
    // Shows the state.
    virtual void Show(bool isOn) = 0;

private:
    void Toggle();

    OwnVariable<KesDB::Variable::BoolVariable> isSelect{false};
    bool ignoreUnselectTouch = false;
    KesDB::Variable::IVariableReadOnly::ChangedCallback display;
};

} // namespace KesUtil::UI
