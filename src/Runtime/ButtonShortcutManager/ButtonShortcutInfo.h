#pragma once

#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace engine {
class Button;
}

namespace KesUtil::ButtonShortcutManager {

// A keyboard key that clicks a button: when the key is released (`isKeyUp`) or pressed.
struct ButtonShortcutInfo {
    engine::Ref<engine::Button> Button;
    engine::KeyCode KeyCode = engine::KeyCode::None;
    bool isKeyUp = true;
};

} // namespace KesUtil::ButtonShortcutManager
