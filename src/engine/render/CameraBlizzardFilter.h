#pragma once

#include "engine/core/Component.h"

namespace engine {

// Snow and frost drawn over a camera's picture while enabled. Only its state is kept.
class CameraBlizzardFilter : public Component {
public:
    float intensity = 1;
};

} // namespace engine
