/*
 * Plays one animator's state machine over a controller it only reads. Reset copies the parameter
 * defaults into `values` and enters the default state; the setters change those values, and
 * Advance moves the time, collects crossed events and tests transitions against them. `time`
 * counts passes of the clip and isn't wrapped, so 2.25 on a looping state is a quarter into its
 * third pass.
 */
#include "engine/render/AnimatorPlayback.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Without a controller, `current` stays -1, which makes Advance return at once.
void AnimatorPlayback::Reset(std::shared_ptr<const AnimatorController> controller) {
    controllerData = std::move(controller);
    values.clear();
    current = -1;
    if (!controllerData) return;
    // One value per parameter in the same order, so an index into `parameters` also serves
    // `values`.
    for (const AnimatorParameter& p : controllerData->parameters)
        values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    Enter(controllerData->defaultState, 0);
}

void AnimatorPlayback::Enter(int state, float at) {
    current = state;
    time = at;
    fresh = true;
}

bool AnimatorPlayback::Play(std::string_view stateName) {
    const int state = controllerData ? controllerData->FindState(stateName) : -1;
    if (state < 0) return false;
    // The current state keeps its time, so repeating this call every frame doesn't hold the clip
    // at its start.
    if (state != current) Enter(state, 0);
    return true;
}

bool AnimatorPlayback::Play(std::string_view stateName, float normalizedTime) {
    const int state = controllerData ? controllerData->FindState(stateName) : -1;
    if (state < 0) return false;
    // Restarts even the current state. An event lying exactly at the given time still fires, since
    // Enter sets `fresh`.
    Enter(state, normalizedTime);
    return true;
}

// A name with another type also gives -1, so SetBool can't set a trigger.
int AnimatorPlayback::Parameter(std::string_view name, AnimatorParameterType type) const {
    const int index = controllerData ? controllerData->FindParameter(name) : -1;
    return index >= 0 && controllerData->parameters[index].type == type ? index : -1;
}

bool AnimatorPlayback::SetFloat(std::string_view name, float value) {
    const int p = Parameter(name, AnimatorParameterType::Float);
    if (p >= 0) values[p].f = value;
    return p >= 0;
}

bool AnimatorPlayback::SetInteger(std::string_view name, int value) {
    const int p = Parameter(name, AnimatorParameterType::Int);
    if (p >= 0) values[p].i = value;
    return p >= 0;
}

bool AnimatorPlayback::SetBool(std::string_view name, bool value) {
    const int p = Parameter(name, AnimatorParameterType::Bool);
    if (p >= 0) values[p].b = value;
    return p >= 0;
}

// A trigger lives in the bool slot and stays set until a transition testing it fires, it is set to
// false, or Reset runs.
bool AnimatorPlayback::SetTrigger(std::string_view name, bool set) {
    const int p = Parameter(name, AnimatorParameterType::Trigger);
    if (p >= 0) values[p].b = set;
    return p >= 0;
}

float AnimatorPlayback::GetFloat(std::string_view name) const {
    const int p = Parameter(name, AnimatorParameterType::Float);
    return p >= 0 ? values[p].f : 0;
}

int AnimatorPlayback::GetInteger(std::string_view name) const {
    const int p = Parameter(name, AnimatorParameterType::Int);
    return p >= 0 ? values[p].i : 0;
}

bool AnimatorPlayback::GetBool(std::string_view name) const {
    const int p = Parameter(name, AnimatorParameterType::Bool);
    return p >= 0 && values[p].b;
}

bool AnimatorPlayback::Holds(const AnimatorTransition& transition, float previous) const {
    if (transition.hasExitTime) {
        const bool loop = controllerData->states[current].loop;
        const float exit = transition.exitTime;
        if (loop && exit < 1) {
            // Crossing exit + k for some whole k >= 0 during this advance.
            const float lo = std::max(previous, 0.0f) - exit, hi = time - exit;
            // With exit 0.9, going from 1.8 to 1.95 gives lo 0.9 and hi 1.05; the floors 0 and 1
            // differ, so the point was crossed. The `fresh` form also counts a start exactly on
            // the point.
            const bool crossed = fresh ? std::ceil(lo) <= std::floor(hi) : std::floor(lo) < std::floor(hi);
            if (hi < 0 || !crossed) return false;
        } else if (time < exit) {
            // Once reached, this keeps passing in later frames, so the conditions may come true
            // afterwards.
            return false;
        }
    }
    for (const AnimatorCondition& c : transition.conditions) {
        const Value& v = values[c.parameter];
        const bool isInt = controllerData->parameters[c.parameter].type == AnimatorParameterType::Int;
        const float number = isInt ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            holds = v.b;
            break;
        case AnimatorConditionMode::IfNot:
            holds = !v.b;
            break;
        case AnimatorConditionMode::Greater:
            holds = number > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = number < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // The threshold is cut towards zero: 2.0 and 2.9 both test for 2.
            holds = v.i == static_cast<int>(c.threshold);
            break;
        case AnimatorConditionMode::NotEqual:
            holds = v.i != static_cast<int>(c.threshold);
            break;
        }
        if (!holds) return false;
    }
    // A transition without conditions gets here on its exit time alone, or in every advance if it
    // has none.
    return true;
}

// Triggers tested only by other transitions stay set, and plain bools are left alone.
void AnimatorPlayback::Fire(const AnimatorTransition& transition) {
    for (const AnimatorCondition& c : transition.conditions)
        if (controllerData->parameters[c.parameter].type == AnimatorParameterType::Trigger)
            values[c.parameter].b = false;
    Enter(transition.destination, 0);
}

// Inlined into the advance, its one caller: it runs for every animator in every step.
[[gnu::always_inline]] inline bool
AnimatorPlayback::CollectEvents(float previous, std::vector<const AnimationEventData*>& events) const {
    const AnimatorStateData& state = controllerData->states[current];
    bool crossed = false;
    // Ordered so that a negative rate, which moves time backwards, still reports the events it
    // passes.
    const float lo = std::min(previous, time), hi = std::max(previous, time);
    for (const AnimationEventData& event : state.events) {
        // In a clip of length 2, an event at 0.5 sits at 0.25; one beyond the clip's end is moved
        // to 1.
        const float at = state.length > 0 ? std::clamp(event.time / state.length, 0.0f, 1.0f) : 0.0f;
        // Passes k whose point at + k lies in (lo, hi], or [lo, hi] on the state's first advance.
        double first = std::floor(double(lo) - at) + 1;
        // Starting at 0 with an event at 0, `first` is 1 and would skip it; this brings it back to
        // 0.
        if (fresh && std::floor(double(lo) - at) == double(lo) - at) first -= 1;
        double last = std::floor(double(hi) - at);
        // Without looping only pass 0 exists, so time running on past 1 fires nothing again.
        if (!state.loop) {
            first = std::max(first, 0.0);
            last = std::min(last, 0.0);
        }
        // A long step repeats an event: at 0.25, going from 0.2 to 2.3 gives passes 0 to 2, three
        // entries. Entries follow data order, not time, and point into the controller's data.
        for (double k = first; k <= last; ++k) {
            events.push_back(&event);
            crossed = true;
        }
    }
    return crossed;
}

bool AnimatorPlayback::Advance(float deltaTime, std::vector<const AnimationEventData*>& events) {
    if (!controllerData || current < 0) return false;
    const AnimatorStateData& state = controllerData->states[current];
    // With speed 2 and a parameter of 1.5 the rate is 3, so a deltaTime of 0.1 moves a clip of
    // length 0.5 by 0.6 passes.
    const float rate = state.speed * (state.speedParameter >= 0 ? values[state.speedParameter].f : 1.0f);
    const float previous = time;
    // A clip of no length has played through in its first frame.
    time = state.length > 0 ? time + deltaTime * rate / state.length : std::max(time, 1.0f);
    const bool crossed = CollectEvents(previous, events);

    const AnimatorTransition* taken = nullptr;
    for (const AnimatorTransition& t : controllerData->anyStateTransitions) {
        // Otherwise a condition that stays true would restart the state in every frame.
        if (t.destination == current && !t.canTransitionToSelf) continue;
        if (Holds(t, previous)) {
            taken = &t;
            break;
        }
    }
    for (size_t i = 0; !taken && i < state.transitions.size(); ++i)
        if (Holds(state.transitions[i], previous)) taken = &state.transitions[i];
    // Cleared after the events and transitions have read it, but before Fire, whose Enter sets it
    // again for the new state.
    fresh = false;
    if (taken) Fire(*taken);
    return crossed;
}

} // namespace engine
