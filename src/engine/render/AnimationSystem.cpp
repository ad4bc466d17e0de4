#include "engine/render/AnimationSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace engine {

AnimationSystem& AnimationSystem::Current() {
    return Engine::Current().Module<AnimationSystem>();
}

void AnimationSystem::Add(Animated& animated) {
    if (std::find(members.begin(), members.end(), &animated) == members.end()) members.push_back(&animated);
}

void AnimationSystem::Remove(Animated& animated) {
    std::erase(members, &animated);
    std::replace(due.begin(), due.end(), &animated, static_cast<Animated*>(nullptr));
}

void AnimationSystem::OnAnimate() {
    // A member removed while others run (deactivated by an event) is skipped; one added waits a frame.
    due = members;
    const float deltaTime = Time::deltaTime();
    for (size_t i = 0; i < due.size(); ++i) {
        if (!due[i]) continue;
        try {
            due[i]->Animate(deltaTime);
        } catch (const std::exception& e) {
            Debug::LogException(e, "animation step");
        }
    }
    due.clear();
}

} // namespace engine
