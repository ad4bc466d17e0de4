#pragma once

#include "engine/core/Component.h"
#include "engine/render/AnimationEventReceiver.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/AnimatorPlayback.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0; // not wrapped: a looping state passes 1, 2, ...
    float length = 0;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

// Plays a controller's states. It advances in the animation step while enabled on an active
// object. While not, parameter writes and Play are dropped (a controller swap is kept); each
// enabling starts again in the default state at time 0 with default parameters. Play of an
// unknown state or a write of an unknown parameter logs a warning and changes nothing.
class Animator : public Component, public Animated {
public:
    Animator() = default;
    Animator(const Animator& other);
    Animator& operator=(const Animator&) = delete;

    float speed = 1;

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller; }
    // Takes effect at once on a live animator (default state, default parameters).
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

    // Starts the state at time 0 unless it is the current state, which runs on.
    void Play(std::string_view state);
    // Always (re)starts the state, at `normalizedTime`; a negative time keeps the rule above.
    void Play(std::string_view state, int layer, float normalizedTime = -1);

    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    int GetInteger(std::string_view name) const { return playback.GetInteger(name); }
    float GetFloat(std::string_view name) const { return playback.GetFloat(name); }
    bool GetBool(std::string_view name) const { return playback.GetBool(name); }

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    void OnEnable() override;
    void OnDisable() override;
    void Animate(float deltaTime) override;

private:
    bool Live() const;
    void Write(bool known, std::string_view name);

    // From its OnEnable to its OnDisable: what the step's test reads, beside the speed on the line
    // the step's call reads, rather than the component's or the object's flags. The playback's
    // per-frame values follow on that line; the events crossed in a step are kept (empty between
    // steps, so a step without events does not read the list) and the controller after them.
    bool playing = false;
    AnimatorPlayback playback;
    std::vector<const AnimationEventData*> events;
    std::shared_ptr<const AnimatorController> controller;
};

} // namespace engine
