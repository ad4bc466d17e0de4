#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Animated.h"

#include <cstddef>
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
    bool Lists(const Animated& animated) const;

    // In the order they were enabled; one removed leaves a hole (null) until a step closes the
    // holes, so adding and removing take constant time and a step walks the list in place.
    std::vector<Animated*> members;
    std::size_t holes = 0;
    std::size_t firstHole = 0; // where the next closing starts: nothing before it moves
};

} // namespace engine
