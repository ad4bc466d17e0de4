#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off control. Writing isOn notifies at once, and only when the value changes. In a group,
// turning on turns the other members off first (they notify before this one). A tap flips it,
// except that a member that is on stays on (and notifies nothing) in a group that does not allow
// switching off. The checkmark graphic is enabled while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return on; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    ToggleGroup* group() const;
    // Joining or leaving a group changes no isOn.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool on = true;
    Ref<ToggleGroup> memberOf;
};

} // namespace engine
