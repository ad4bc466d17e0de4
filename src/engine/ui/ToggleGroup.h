#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {

class Toggle;

// Keeps at most one member on: switching a member on turns the others off, active or not. It never
// turns a toggle on by itself. Without `allowSwitchOff` a tap on the member that is on does
// nothing, while a program write of false is obeyed.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // The toggles that name this group, active or not, in search order. Membership lives on the
    // toggles, so copies of a group with its toggles stay together.
    std::vector<Toggle*> members() const;

private:
    friend class Toggle;
    void TurnOthersOff(Toggle& on, bool notify);
};

} // namespace engine
