#pragma once

#include <vector>

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace Kestor::Developer {

// One mascot figure of the rating prompt: its parts as the dance moves them.
class IDeveloper {
public:
    virtual ~IDeveloper() = default;
    virtual std::vector<engine::Image*> Head() const = 0;
    virtual engine::Image* Body() const = 0;
    virtual engine::Image* RightHand() const = 0;
    virtual engine::Image* LeftHand() const = 0;
    // The figure's own object, which jumps.
    virtual engine::GameObject* All() const = 0;
};

} // namespace Kestor::Developer
