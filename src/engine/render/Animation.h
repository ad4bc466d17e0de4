#pragma once

#include "engine/core/Component.h"
#include "engine/render/AnimationSystem.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationClipInfo {
    std::string name;
    float length = 1;
    bool loop = false;
};

// The legacy clip player: plays one of its clips by name. Play on an inactive object is ignored.
class Animation : public Component, public Animated {
public:
    std::vector<AnimationClipInfo> clips;
    std::string clip;              // the default clip
    bool playAutomatically = true; // the default clip starts when enabled

    // False when ignored (inactive object) or when there is no clip of that name (logged).
    bool Play();
    bool Play(std::string_view clipName);
    void Stop();
    bool isPlaying() const { return playing >= 0; }
    bool IsPlaying(std::string_view clipName) const;
    // Seconds into the clip that plays.
    float time() const { return elapsed; }

    void OnEnable() override;
    void OnDisable() override;
    void Animate(float deltaTime) override;

private:
    int playing = -1;
    float elapsed = 0;
};

} // namespace engine
