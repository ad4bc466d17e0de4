#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace engine {

// What a backend reads from the devices at one sample: the fingers down (or just canceled), the
// keys held, the mouse and the raw axis values.
struct RawInput {
    struct Finger {
        int id = 0;
        Vector2 position;
        bool canceled = false;
    };

    std::vector<Finger> fingers;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keys{};
    Vector2 mousePosition;
    std::array<bool, 3> mouseButtons{};
    // The wheel's turn since the last sample, in notches (fractions from a touchpad): y positive away
    // from the user, x positive to the right.
    Vector2 mouseScrollDelta;
    std::map<std::string, float, std::less<>> axes;
    // The text typed since the last sample (UTF-8; a backspace is "\b", the return key "\n").
    std::string typed;
};

} // namespace engine
