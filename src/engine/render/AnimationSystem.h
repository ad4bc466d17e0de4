#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Animated.h"

#include <vector>

namespace engine {

// Advances the animators, legacy animations and particle systems that are enabled on active
// objects, in the order in which they were enabled, by the frame time.
class AnimationSystem : public EngineModule {
public:
    static AnimationSystem& Current();

    void Add(Animated& animated);
    void Remove(Animated& animated);

    void OnAnimate() override;

private:
    std::vector<Animated*> members;
    std::vector<Animated*> due;
};

} // namespace engine
