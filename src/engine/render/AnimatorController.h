#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool or trigger; Greater and Less a float or int; Equals and NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int destination = -1;
    bool hasExitTime = false;
    float exitTime = 0;
    // Any-state transitions only: whether one may restart the state that is already playing.
    bool canTransitionToSelf = false;
    std::vector<AnimatorCondition> conditions;
};

// An event of a state's clip: `time` in seconds into the clip, `function` the method it calls.
struct AnimationEventData {
    float time = 0;
    std::string function;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
};

struct AnimatorStateData {
    std::string name;
    float length = 1;
    bool loop = false;
    float speed = 1;
    int speedParameter = -1; // a float parameter multiplying the speed, or -1
    std::vector<AnimationEventData> events;
    std::vector<AnimatorTransition> transitions;
};

// A sprite animation controller: states with their clips' lengths, parameters and transitions.
// Read from a JSON data file:
//   {"defaultState": "Walk_1",
//    "parameters": [{"name": "Attack", "type": "int", "default": 0}, ...],   types float|int|bool|trigger
//    "states": [{"name": "Walk_1", "length": 1.0, "loop": true, "speed": 1, "speedParameter": "AttackSpeed",
//                "events": [{"time": 0.25, "function": "Hit", "float": 0, "int": 0, "string": ""}],
//                "transitions": [{"to": "Attack_1", "hasExitTime": false, "exitTime": 0.9,
//                                 "conditions": [{"parameter": "Attack", "mode": "Equals", "threshold": 1}]}]}],
//    "anyState": [{"to": "Death", "canTransitionToSelf": false, "conditions": [...]}]}
// The first state is the default one when "defaultState" is absent.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    int defaultState = 0;

    // Nullptr (with an error naming `source`) when the text is not a controller; a single bad
    // parameter, state, event or transition is logged and left out.
    static std::shared_ptr<AnimatorController> FromJson(std::string_view text, std::string_view source);

    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view parameterName) const;
};

namespace detail {
// Registers the JSON loader with Resources; run by every program that includes this header.
bool RegisterAnimatorControllerLoader();
inline const bool animatorControllerLoaderRegistered = RegisterAnimatorControllerLoader();
} // namespace detail

} // namespace engine
