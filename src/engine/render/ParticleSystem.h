#pragma once

#include "engine/core/Component.h"
#include "engine/render/AnimationSystem.h"

namespace engine {

// A particle effect's playing state. A non-looping effect stops by itself once its duration and
// the last particles' lifetime have passed.
class ParticleSystem : public Component, public Animated {
public:
    float duration = 5;
    float startLifetime = 5;
    bool loop = true;
    bool playOnAwake = true;

    void Play();
    // Stops emitting; the particles out already die out over their lifetime.
    void Stop();
    // Stops at once, particles gone.
    void Clear();
    bool isPlaying() const { return playing; }
    bool isEmitting() const { return playing && emitting; }
    bool isStopped() const { return !playing; }
    float time() const { return elapsed; }

    void OnEnable() override;
    void OnDisable() override;
    void Animate(float deltaTime) override;

private:
    bool playing = false;
    bool emitting = false;
    float elapsed = 0;
    float stoppedFor = 0;
};

} // namespace engine
