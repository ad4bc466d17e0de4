/*
 * Connects a component's life and the animation step to a playback object that holds the current
 * state and the parameter values. Enabling resets the playback from the controller and lists the
 * component; each step then advances the playback and hands the events it crossed to the receivers
 * on the same object. Calls that change the playback are let through only while the component is
 * enabled on an active object.
 */
#include "engine/render/Animator.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

#include <exception>

namespace engine {

// The playback, the pending events and the playing flag are not copied, so a copy of a running
// animator starts idle until its own OnEnable.
Animator::Animator(const Animator& other)
    : Component(other), Animated(other), speed(other.speed), controller(other.controller) {}

bool Animator::Live() const {
    return enabled() && gameObject()->activeInHierarchy();
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> next) {
    controller = std::move(next);
    // When not live, only the pointer is stored; the next OnEnable resets the playback from it.
    if (Live()) playback.Reset(controller);
}

void Animator::Play(std::string_view state) {
    if (!Live()) return;
    if (!playback.Play(state))
        Debug::LogWarning("Animator on '" + gameObject()->name + "': state '" + std::string(state) +
                          "' could not be found");
}

void Animator::Play(std::string_view state, int, float normalizedTime) {
    if (normalizedTime < 0) return Play(state);
    if (!Live()) return;
    if (!playback.Play(state, normalizedTime))
        Debug::LogWarning("Animator on '" + gameObject()->name + "': state '" + std::string(state) +
                          "' could not be found");
}

void Animator::Write(bool known, std::string_view name) {
    if (!known)
        Debug::LogWarning("Animator on '" + gameObject()->name + "': parameter '" + std::string(name) +
                          "' does not exist with that type");
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Live()) Write(playback.SetInteger(name, value), name);
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Live()) Write(playback.SetFloat(name, value), name);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Live()) Write(playback.SetBool(name, value), name);
}

void Animator::SetTrigger(std::string_view name) {
    if (Live()) Write(playback.SetTrigger(name, true), name);
}

void Animator::ResetTrigger(std::string_view name) {
    if (Live()) Write(playback.SetTrigger(name, false), name);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    const AnimatorController* data = playback.controller();
    // Without a controller or current state the result has an empty name, which IsName matches to
    // nothing.
    if (!data || playback.state() < 0) return {};
    const AnimatorStateData& state = data->states[playback.state()];
    return {state.name, playback.normalizedTime(), state.length, state.loop};
}

void Animator::OnEnable() {
    playback.Reset(controller);
    playing = true;
    AnimationSystem::Current().Add(*this);
}

void Animator::OnDisable() {
    playing = false;
    AnimationSystem::Current().Remove(*this);
}

void Animator::Animate(float deltaTime) {
    if (!playing) return;
    if (!playback.Advance(deltaTime * speed, events)) return;
    // Held for the events: a receiver may swap the controller (while live, the one played is this one).
    // Nothing runs during the advance, so only a frame with events pays for the count.
    const std::shared_ptr<const AnimatorController> playing = controller;
    // Copied so that the member list is empty again before any receiver runs, and stays so on the
    // early return below.
    const std::vector<const AnimationEventData*> fired = events;
    events.clear();
    for (const AnimationEventData* data : fired) {
        const AnimationEvent event{data->function, data->floatParameter, data->intParameter, data->stringParameter};
        for (AnimationEventReceiver* receiver : gameObject()->GetComponents<AnimationEventReceiver>()) {
            // Asked before every call, since the previous receiver may have disabled this
            // component or its object; the remaining receivers and events are then dropped.
            if (!Live()) return;
            try {
                receiver->OnAnimationEvent(event);
            } catch (const std::exception& e) {
                // One receiver's exception is logged and the next receiver still gets the event.
                Debug::LogException(e, "animation event '" + event.function + "' on '" + gameObject()->name + "'");
            }
        }
    }
}

} // namespace engine
