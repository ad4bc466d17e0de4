#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"

#include <functional>

namespace engine {
class Button;
}

namespace KesUtil::UI {

// An on/off switch: its button's colour and one of two heads show the state, and every set of the
// state raises a change event. The switch's click in the scene calls ToggleValue.
class ToggleSwitch : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    // Shown while on, and while off.
    engine::Ref<engine::GameObject> onHead;
    engine::Ref<engine::GameObject> offHead;
    engine::Color backgroundColorOn = engine::Color::white;
    engine::Color backgroundColorOff = engine::Color::white;
    // The state; as set in the scene, the initial state.
    bool value = false;
    // Raised with the new state on every set of Value.
    engine::Event<bool> OnChagnedValue;

    bool Value() const { return value; }
    // Stores the state, raises the change event, then shows the state stored by then (a listener
    // that set it again during the event decides what is shown).
    void SetValue(bool newValue);
    void SetValueWithoutNotify(bool newValue);
    void ToggleValue();

    // Listeners of the switch button's click (not of the change event); removal is by the id given.
    int AddListener(std::function<void()> action);
    void RemoveListener(int id);
    void RemoveAllListeners();

    void Awake() override;

private:
    void Show();
};

} // namespace KesUtil::UI
