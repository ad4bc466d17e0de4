/*
 * Tracks which clip plays and for how long, as an index into the clips and an elapsed time.
 * Enabling lists the component for the animation step and may start the default clip, each step
 * adds time, and disabling unlists it and stops the clip.
 */
#include "engine/render/Animation.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

bool Animation::Play() {
    return Play(clip);
}

bool Animation::Play(std::string_view clipName) {
    if (!gameObject()->activeInHierarchy()) return false;
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name != clipName) continue;
        playing = static_cast<int>(i);
        elapsed = 0;
        return true;
    }
    Debug::LogWarning("Animation on '" + gameObject()->name + "': no clip '" + std::string(clipName) + "'");
    return false;
}

void Animation::Stop() {
    playing = -1;
    elapsed = 0;
}

bool Animation::IsPlaying(std::string_view clipName) const {
    return playing >= 0 && clips[playing].name == clipName;
}

void Animation::OnEnable() {
    AnimationSystem::Current().Add(*this);
    if (playAutomatically && !clip.empty()) Play();
}

void Animation::OnDisable() {
    AnimationSystem::Current().Remove(*this);
    Stop();
}

void Animation::Animate(float deltaTime) {
    if (playing < 0 || !enabled()) return;
    elapsed += deltaTime;
    // A loop's time is not wrapped: at length 1 it runs on past 1.5, while a clip that does not
    // loop stops and its time returns to 0.
    if (!clips[playing].loop && elapsed >= clips[playing].length) Stop();
}

} // namespace engine
