#pragma once

#include <string>

namespace engine {

// What an animation event hands to the components of the animator's object.
struct AnimationEvent {
    std::string function;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
};

// A component that answers animation events implements this and picks the method by name.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

} // namespace engine
