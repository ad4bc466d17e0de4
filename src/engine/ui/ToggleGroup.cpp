/*
 * Finds its members by searching the toggles for those that name this group, then reads or
 * switches them. No list is stored, so each call searches again.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

std::vector<Toggle*> ToggleGroup::members() const {
    std::vector<Toggle*> found = FindObjectsOfType<Toggle>(true);
    std::erase_if(found, [this](Toggle* t) { return t->group() != this; });
    return found;
}

bool ToggleGroup::AnyTogglesOn() const {
    const auto all = members();
    return std::any_of(all.begin(), all.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : members())
        if (t->isOn()) on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    for (Toggle* t : members())
        t->Set(false, sendCallback);
}

// Set with false does not call back into the group, so the loop starts no recursion of its own.
void ToggleGroup::TurnOthersOff(Toggle& on, bool notify) {
    for (Toggle* t : members())
        if (t != &on) t->Set(false, notify);
}

} // namespace engine
