/*
 * Builds an animator controller from JSON text, turning the names in it into indices. Parameters
 * are read first, then states, then transitions, because each later group looks up names in the
 * earlier ones. A faulty entry is logged and left out while the rest loads; text that does not
 * parse, a value of the wrong JSON type or a file without a usable state gives null instead. The
 * resource loader registered at the end feeds files into the same path.
 */
#include "engine/render/AnimatorController.h"

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

struct ParameterTypeName {
    std::string_view name;
    AnimatorParameterType type;
};

constexpr ParameterTypeName ParameterTypes[] = {
    {"float", AnimatorParameterType::Float},
    {"int", AnimatorParameterType::Int},
    {"bool", AnimatorParameterType::Bool},
    {"trigger", AnimatorParameterType::Trigger},
};

// A condition mode by its name in the file, with the parameter types it may test; forBool covers
// triggers too.
struct ConditionModeName {
    std::string_view name;
    AnimatorConditionMode mode;
    bool forFloat, forInt, forBool;
};

// Equality is for ints alone and ordering for floats and ints: "Equals" on a float parameter is
// refused, "Greater" on an int is accepted.
constexpr ConditionModeName ConditionModes[] = {
    {"If", AnimatorConditionMode::If, false, false, true},
    {"IfNot", AnimatorConditionMode::IfNot, false, false, true},
    {"Greater", AnimatorConditionMode::Greater, true, true, false},
    {"Less", AnimatorConditionMode::Less, true, true, false},
    {"Equals", AnimatorConditionMode::Equals, false, true, false},
    {"NotEqual", AnimatorConditionMode::NotEqual, false, true, false},
};

// Reads the data of one controller file; every complaint names the file.
class Reader {
public:
    // Holds the controller by reference, so it must not outlive it; the source name is copied.
    Reader(AnimatorController& controller, std::string_view source) : controller(controller), source(source) {}

    void Complain(const std::string& what) const { Debug::LogError("Animator controller '" + source + "': " + what); }

    void Parameters(const json& list) {
        for (const json& p : list) {
            const std::string name = p.value("name", "");
            const std::string type = p.value("type", "");
            const ParameterTypeName* kind = nullptr;
            for (const ParameterTypeName& t : ParameterTypes)
                if (t.name == type) kind = &t;
            if (name.empty() || !kind) {
                Complain("parameter '" + name + "' has no name or an unknown type '" + type + "', left out");
                continue;
            }
            AnimatorParameter parameter{name, kind->type};
            // A default of the wrong type is ignored without a complaint and the parameter keeps
            // its initial value. An int needs a JSON integer, so 2.0 is ignored for it, while a
            // float also takes 2. A trigger takes no default.
            const json value = p.value("default", json(0));
            if (kind->type == AnimatorParameterType::Float && value.is_number())
                parameter.defaultFloat = value.get<float>();
            if (kind->type == AnimatorParameterType::Int && value.is_number_integer())
                parameter.defaultInt = value.get<int>();
            if (kind->type == AnimatorParameterType::Bool && value.is_boolean())
                parameter.defaultBool = value.get<bool>();
            controller.parameters.push_back(parameter);
        }
    }

    // States first without transitions, so a transition may name a later state.
    void States(const json& list) {
        for (const json& s : list) {
            AnimatorStateData state;
            state.name = s.value("name", "");
            state.length = s.value("length", 1.0f);
            state.loop = s.value("loop", false);
            state.speed = s.value("speed", 1.0f);
            // The first state of a name wins. A length of 0 is accepted.
            if (state.name.empty() || !(state.length >= 0) || controller.FindState(state.name) >= 0) {
                Complain("state '" + state.name + "' has no name, a negative length or a taken name, left out");
                continue;
            }
            if (s.contains("speedParameter")) {
                const std::string parameter = s["speedParameter"].get<std::string>();
                // Kept as an index into the parameters, which is why they must already be loaded
                // and must not be reordered afterwards.
                state.speedParameter = controller.FindParameter(parameter);
                if (state.speedParameter < 0 ||
                    controller.parameters[state.speedParameter].type != AnimatorParameterType::Float) {
                    Complain("state '" + state.name + "' names the speed parameter '" + parameter +
                             "', which is not a float parameter; it plays at its own speed");
                    // The state itself is kept; -1 stands for no speed parameter.
                    state.speedParameter = -1;
                }
            }
            for (const json& e : s.value("events", json::array())) {
                AnimationEventData event{e.value("time", 0.0f), e.value("function", ""), e.value("float", 0.0f),
                                         e.value("int", 0), e.value("string", "")};
                if (event.function.empty()) {
                    Complain("an event of state '" + state.name + "' names no function, left out");
                    continue;
                }
                // Events stay in the order of the file; they are not sorted by time here.
                state.events.push_back(event);
            }
            controller.states.push_back(state);
        }
    }

    // Fills either one state's list or the any-state list; `from` is used only in the complaints.
    void Transitions(const json& list, std::vector<AnimatorTransition>& into, const std::string& from) {
        for (const json& t : list) {
            AnimatorTransition transition;
            const std::string to = t.value("to", "");
            // A missing "to" ends up here as an empty name, which finds nothing because States
            // admits no state without a name.
            transition.destination = controller.FindState(to);
            transition.hasExitTime = t.value("hasExitTime", false);
            transition.exitTime = t.value("exitTime", 0.0f);
            transition.canTransitionToSelf = t.value("canTransitionToSelf", false);
            if (transition.destination < 0) {
                Complain("a transition from " + from + " goes to the unknown state '" + to + "', left out");
                continue;
            }
            bool good = true;
            // Condition is called before `good` is tested, so every bad condition of a transition
            // gets its own complaint instead of only the first.
            for (const json& c : t.value("conditions", json::array()))
                good = Condition(c, transition, from) && good;
            // One bad condition drops the whole transition: kept without it, the transition would
            // fire on fewer tests than the file asks for.
            if (!good) continue;
            // Such a transition would have nothing to wait for.
            if (transition.conditions.empty() && !transition.hasExitTime) {
                Complain("a transition from " + from + " to '" + to +
                         "' has neither conditions nor exit time, left out");
                continue;
            }
            into.push_back(transition);
        }
    }

    AnimatorController& controller;
    std::string source;

private:
    bool Condition(const json& c, AnimatorTransition& transition, const std::string& from) {
        const std::string parameter = c.value("parameter", "");
        const std::string mode = c.value("mode", "");
        // The index is -1 for an unknown parameter, so it is checked before it is used to read the
        // parameter's type.
        AnimatorCondition condition{controller.FindParameter(parameter)};
        condition.threshold = c.value("threshold", 0.0f);
        const ConditionModeName* known = nullptr;
        for (const ConditionModeName& m : ConditionModes)
            if (m.name == mode) known = &m;
        bool fits = false;
        if (known && condition.parameter >= 0) {
            condition.mode = known->mode;
            switch (controller.parameters[condition.parameter].type) {
            case AnimatorParameterType::Float:
                fits = known->forFloat;
                break;
            case AnimatorParameterType::Int:
                fits = known->forInt;
                break;
            case AnimatorParameterType::Bool:
            // Triggers are tested as bools are, with "If" or "IfNot".
            case AnimatorParameterType::Trigger:
                fits = known->forBool;
                break;
            }
        }
        if (!fits)
            Complain("a transition from " + from + " tests '" + parameter + "' with '" + mode +
                     "', which does not fit that parameter; the transition is left out");
        else
            transition.conditions.push_back(condition);
        return fits;
    }
};

} // namespace

// Returns null, with the reason logged, when nothing playable can be made. `source` becomes the
// controller's name and marks its complaints.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text, std::string_view source) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = std::string(source);
    Reader reader(*controller, source);
    try {
        const json root = json::parse(text);
        if (!root.is_object() || !root.contains("states") || !root["states"].is_array()) {
            reader.Complain("no list of states");
            return nullptr;
        }
        reader.Parameters(root.value("parameters", json::array()));
        reader.States(root["states"]);
        // Can happen with a list that is not empty, when each of its states was left out. Past
        // this check index 0 is a valid state, which the default below relies on.
        if (controller->states.empty()) {
            reader.Complain("no usable state");
            return nullptr;
        }
        // Runs only once all the states are in, so a transition may lead to a state further down
        // the file. The states vector no longer grows here, so the references to its transition
        // lists stay valid.
        for (size_t i = 0; i < controller->states.size(); ++i) {
            const json* entry = nullptr;
            for (const json& s : root["states"])
                if (s.value("name", "") == controller->states[i].name) entry = &s;
            reader.Transitions(entry->value("transitions", json::array()), controller->states[i].transitions,
                               "state '" + controller->states[i].name + "'");
        }
        reader.Transitions(root.value("anyState", json::array()), controller->anyStateTransitions, "any state");
        if (root.contains("defaultState")) {
            const std::string name = root["defaultState"].get<std::string>();
            controller->defaultState = controller->FindState(name);
            // Also reached when the named state is in the file but was left out as faulty.
            if (controller->defaultState < 0) {
                reader.Complain("the default state '" + name + "' is unknown; the first state is the default");
                controller->defaultState = 0;
            }
        }
    } catch (const json::exception& e) {
        // Covers syntax errors as well as values of the wrong type, such as a length given as the
        // string "2". The controller may be half filled by then, so it is given up whole.
        reader.Complain(std::string("not readable: ") + e.what());
        return nullptr;
    }
    return controller;
}

// Linear search for an exact name, giving the first match or -1. Callers test for a negative
// result before they index with it.
int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

bool detail::RegisterAnimatorControllerLoader() {
    Resources::RegisterLoader<AnimatorController>(
        {"json"}, [](const ResourceFile& file) -> std::shared_ptr<AnimatorController> {
            const std::optional<std::string> text = file.ReadAll();
            // The path serves as the source, so it is the name of the loaded controller. A file
            // that gives no text results in null without a complaint from here.
            return text ? AnimatorController::FromJson(*text, file.path) : nullptr;
        });
    return true;
}

} // namespace engine
