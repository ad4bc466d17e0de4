/*
 * Runs an effect's clock with two flags: emission ends first, then the effect keeps playing until
 * startLifetime has passed. Enabling joins the AnimationSystem; disabling leaves it and resets
 * everything.
 */
#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleSystem::Play() {
    // Play during the die-out starts the clock again from zero; while emitting, it leaves the
    // clock running.
    if (!playing || !emitting) elapsed = 0;
    playing = emitting = true;
    stoppedFor = 0;
}

void ParticleSystem::Stop() {
    emitting = false;
}

void ParticleSystem::Clear() {
    playing = emitting = false;
    elapsed = stoppedFor = 0;
}

void ParticleSystem::OnEnable() {
    AnimationSystem::Current().Add(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    AnimationSystem::Current().Remove(*this);
    Clear();
}

void ParticleSystem::Animate(float deltaTime) {
    if (!playing) return;
    elapsed += deltaTime;
    if (emitting && !loop && elapsed >= duration) emitting = false;
    if (emitting) return;
    stoppedFor += deltaTime;
    if (stoppedFor >= startLifetime) Clear();
}

} // namespace engine
