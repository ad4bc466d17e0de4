#pragma once

#include "engine/core/Component.h"

namespace engine {

// Rain drawn over a camera's picture while enabled. Only its state is kept.
class CameraRainFilter : public Component {
public:
    float intensity = 1;
};

} // namespace engine
