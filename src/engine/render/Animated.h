#pragma once

#include <cstddef>

namespace engine {

// A component that moves on with time in the frame's animation step (after LateUpdate).
class Animated {
public:
    Animated() = default;
    // A copy is listed only once it is enabled itself.
    Animated(const Animated&) {}
    Animated& operator=(const Animated&) { return *this; }
    virtual ~Animated() = default;
    virtual void Animate(float deltaTime) = 0;

private:
    friend class AnimationSystem;
    static constexpr std::size_t NotListed = static_cast<std::size_t>(-1);
    std::size_t listedAt = NotListed; // its place in the animation step's list
};

} // namespace engine
