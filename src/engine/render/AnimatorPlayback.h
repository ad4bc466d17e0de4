#pragma once

#include "engine/render/AnimatorController.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// The running state of one animator over its controller: parameter values, the current state and
// its normalised time. Each Advance moves the state on by a frame's time, reports the events it
// crossed and then takes at most one transition:
// - Any-state transitions are tested first, then the current state's, each in data order.
// - A transition with exit time on a looping state whose exit time is below 1 may fire in each
//   pass, in the frame that crosses the exit point; otherwise once the time has reached it.
// - A transition needs all its conditions; the triggers it tests are consumed when it fires.
// - The new state starts at normalised time 0 and advances from the next frame on.
// - An event fires once per crossing of its time; a state's first advance includes time 0.
class AnimatorPlayback {
public:
    // Back to the default state at time 0 with default parameters (none without a controller).
    void Reset(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController* controller() const { return controllerData.get(); }
    int state() const { return current; }
    float normalizedTime() const { return time; }

    // False when the state is unknown. Without a time, the current state keeps running.
    bool Play(std::string_view stateName);
    bool Play(std::string_view stateName, float normalizedTime);

    // False when there is no parameter of that name and type.
    bool SetFloat(std::string_view name, float value);
    bool SetInteger(std::string_view name, int value);
    bool SetBool(std::string_view name, bool value);
    bool SetTrigger(std::string_view name, bool set = true);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    // `deltaTime` already carries the animator's speed. Appends the events crossed; returns whether
    // there were any, so that a caller need not read the list in a frame without them.
    bool Advance(float deltaTime, std::vector<const AnimationEventData*>& events);

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    bool Holds(const AnimatorTransition& transition, float previous) const;
    void Enter(int state, float at);
    void Fire(const AnimatorTransition& transition);
    bool CollectEvents(float previous, std::vector<const AnimationEventData*>& events) const;

    // What every advance reads comes first, so that an animator holding the playback right after
    // its own speed has it on the line its step's call reads.
    int current = -1;
    float time = 0;
    bool fresh = true; // no advance yet since the state began
    std::shared_ptr<const AnimatorController> controllerData;
    std::vector<Value> values;
};

} // namespace engine
