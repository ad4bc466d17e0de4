#pragma once

#include "Runtime/UI/CheckButtonBase.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace KesUtil::UI {

// A two-state button that shows its state by switching objects: the "on" objects are active exactly
// while it is on, the "off" objects exactly while it is off.
class CheckButtonWithChangeActive : public CheckButtonBase {
public:
    std::vector<engine::Ref<engine::GameObject>> enableAtOnObjects;
    std::vector<engine::Ref<engine::GameObject>> disableAtOnObjects;

protected:
    void Show(bool isOn) override;
};

} // namespace KesUtil::UI
