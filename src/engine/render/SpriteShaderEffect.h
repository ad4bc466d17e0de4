#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {

// A shader effect (outline, glow) on the sprite of its object while enabled; switched by the
// quality setting. Only its state is kept.
class SpriteShaderEffect : public Component {
public:
    std::string effect;
    float strength = 1;
};

} // namespace engine
