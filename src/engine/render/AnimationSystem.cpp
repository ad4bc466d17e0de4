#include "engine/render/AnimationSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {

constexpr std::size_t PrefetchAhead = 8;

} // namespace

AnimationSystem& AnimationSystem::Current() {
    return Engine::Current().Module<AnimationSystem>();
}

bool AnimationSystem::Lists(const Animated& animated) const {
    // Checked against the list: a component may be added or removed while another engine is current.
    return animated.listedAt < members.size() && members[animated.listedAt] == &animated;
}

void AnimationSystem::Add(Animated& animated) {
    if (Lists(animated)) return;
    animated.listedAt = members.size();
    members.push_back(&animated);
}

void AnimationSystem::Remove(Animated& animated) {
    if (!Lists(animated)) return;
    members[animated.listedAt] = nullptr;
    firstHole = holes == 0 ? animated.listedAt : std::min(firstHole, animated.listedAt);
    animated.listedAt = Animated::NotListed;
    ++holes;
}

void AnimationSystem::OnAnimate() {
    // The holes are closed once they are a quarter of the list: closing rewrites the place of every
    // member after the first hole (a line of each), and a walk skips a hole for the read of a null.
    if (holes > 0 && holes * 4 >= members.size()) {
        std::size_t kept = firstHole;
        for (std::size_t i = firstHole; i < members.size(); ++i) {
            Animated* member = members[i];
            if (!member) continue;
            member->listedAt = kept;
            members[kept++] = member;
        }
        members.resize(kept);
        holes = 0;
    }
    // A member removed while others run (deactivated by an event) leaves a hole that is skipped;
    // one added goes past the end of this step's walk and waits a frame.
    const float deltaTime = Time::deltaTime();
    const std::size_t count = members.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The members lie apart in memory: the one a few places on is asked for ahead of its turn,
        // the line its step's call reads and the one after it (an animator's playback state).
        if (i + PrefetchAhead < count && members[i + PrefetchAhead]) PrefetchTwoLines(members[i + PrefetchAhead]);
        Animated* member = members[i];
        if (!member) continue;
        try {
            member->Animate(deltaTime);
        } catch (const std::exception& e) {
            Debug::LogException(e, "animation step");
        }
    }
}

} // namespace engine
