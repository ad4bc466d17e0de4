#pragma once

#include "engine/core/Component.h"

namespace engine {

// A full-screen colour grading on a camera: which preset look, mixed in by `fade` (0 none, 1 full).
// Only its state is kept; the desktop backend tints the frame with it.
class CameraColorFilter : public Component {
public:
    int preset = 0;
    float fade = 1;
};

} // namespace engine
