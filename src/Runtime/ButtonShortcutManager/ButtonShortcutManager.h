#pragma once

#include "Runtime/ButtonShortcutManager/ButtonShortcutInfo.h"
#include "engine/core/Component.h"

#include <vector>

namespace KesUtil::ButtonShortcutManager {

// Maps keyboard keys to on-screen buttons: a listed key clicks its button, but only when a touch
// could click it at that moment, that is when it is interactable and the topmost UI hit at its
// screen position is the button or one of its direct children. The manager checks its list once
// per frame.
class ButtonShortcutManager : public engine::Component {
public:
    void Update() override;

    // One pass over the list, in order; a key several entries share clicks each of their buttons
    // that may be clicked.
    void checkShortcut();

    std::vector<ButtonShortcutInfo> buttonShortcutInfo;
};

} // namespace KesUtil::ButtonShortcutManager
