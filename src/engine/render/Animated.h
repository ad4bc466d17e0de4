#pragma once

namespace engine {

// A component that moves on with time in the frame's animation step (after LateUpdate).
class Animated {
public:
    virtual ~Animated() = default;
    virtual void Animate(float deltaTime) = 0;
};

} // namespace engine
