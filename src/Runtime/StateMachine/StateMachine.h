/*
 * Holds the current state, the listeners per state and the registered waits, which nest as state,
 * flow, trigger. A state with waits can be entered once all triggers of one of its flows are
 * finished; a state without waits can be entered at any time. WaitAndLoad builds the waits, Finish
 * marks triggers and tries Load, and Load does the entering. Load replaces the flow data and
 * clears the waits before it calls listeners, so a listener can register the waits that lead out
 * of the new state.
 */
#pragma once

#include "Runtime/DB/Callback.h"
#include "Runtime/StateMachine/EnumName.h"
#include "Runtime/StateMachine/MarkedMethod.h"
#include "engine/core/Debug.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace KesUtil::StateMachine {

// A state machine over the values of an enumeration T. A state is entered at once (Load) or once
// every trigger of one of its flows has been reported finished (WaitAndLoad, then Finish). Each
// entry drops every registered wait and calls the entered state's listeners.
template <class T> class StateMachine {
public:
    // A listener; copies of one handle are the same listener.
    using Callback = KesDB::Callback<>;
    // Trigger name -> finished, in registration order.
    using TriggerList = std::vector<std::pair<std::string, bool>>;

    static inline const std::string FlowNameDefault = "__default__";
    // Also the answer of isComplete for "not yet", so a caller's flow must not bear this name:
    // Load would refuse it even when complete.
    static inline const std::string FlowNameNone = "__none__";

    // The triggers of the flow through which the current state was entered.
    TriggerList LastTriggerList;

    T Current() const { return currentState; }
    // Both states are T{} until the first successful Load.
    T Last() const { return lastState; }
    const std::string& FlowName() const { return flowName; }

    // Returns false and changes nothing while the state has waits but no complete flow. Loading
    // the current state again counts as an entry: its listeners run and Last becomes equal to
    // Current.
    bool Load(T state) {
        const std::string chosen = isComplete(state);
        if (chosen == FlowNameNone) return false;
        if (StateWaits* waits = findWaits(state)) {
            // Must happen before waitInfo is cleared, since the triggers are moved out of it. The
            // flow is sure to be found, because isComplete took its name from the same waits.
            LastTriggerList = std::move(findFlow(*waits, chosen)->triggers);
        } else {
            LastTriggerList = TriggerList{};
        }
        flowName = chosen;
        // Drops the waits of all states, not just of the one entered. Doing this after the
        // listeners ran would delete the waits they had just registered.
        waitInfo.clear();
        lastState = currentState;
        currentState = state;
        if (const std::vector<Callback>* listeners = findCallbacks(state)) {
            // Listeners may subscribe or remove listeners while being called, which would upset a
            // walk over the live list. One removed during the walk is still called this time, and
            // one added waits for the next entry. A listener that calls Load completes that inner
            // entry before the remaining listeners here are called.
            const std::vector<Callback> snapshot = *listeners;
            for (const Callback& callback : snapshot)
                callback();
        }
        return true;
    }

    // Triggers of one flow must all finish, while flows are alternatives. With "a" and "b" in the
    // default flow and "c" in a flow "skip", the state is entered after a and b, or after c alone.
    void WaitAndLoad(const std::string& trigger, T state, const std::string& flow = {}) {
        const std::string& name = flow.empty() ? FlowNameDefault : flow;
        StateWaits* waits = findWaits(state);
        if (!waits) waits = &waitInfo.emplace_back(StateWaits{state, {}});
        Flow* entry = findFlow(*waits, name);
        if (!entry) entry = &waits->flows.emplace_back(Flow{name, {}});
        // The same trigger may stand in other flows and states, but only once in a flow. The throw
        // leaves the waits as they were, since a duplicate can only be found in a flow that
        // already existed.
        if (findTrigger(entry->triggers, trigger))
            throw std::invalid_argument("[StateMachine] " + trigger + " is already added");
        entry->triggers.emplace_back(trigger, false);
    }

    // Marks the trigger in every flow that holds it, state by state, until one entry succeeds.
    void Finish(const std::string& trigger) {
        bool matched = false;
        for (size_t s = 0; s < waitInfo.size(); ++s) {
            for (size_t f = 0; f < waitInfo[s].flows.size(); ++f) {
                std::pair<std::string, bool>* entry = findTrigger(waitInfo[s].flows[f].triggers, trigger);
                if (!entry) continue;
                entry->second = true;
                matched = true;
                // A successful entry has cleared the waits being walked.
                if (Load(waitInfo[s].state)) return;
            }
        }
        // A trigger that was found but did not complete a flow gives no warning.
        if (!matched)
            engine::Debug::LogWarning("[StateMachine] " + trigger + " trigger is not registered in " +
                                      NameOf(currentState) + " state");
    }

    void RemoveAllWait() { waitInfo.clear(); }

    // Sets the triggers back to unfinished but keeps them registered, so their states must be
    // waited for again; RemoveAllWait instead frees those states for a direct Load.
    void RemoveAllFinishedTrigger() {
        for (StateWaits& waits : waitInfo) {
            for (Flow& flow : waits.flows) {
                for (auto& trigger : flow.triggers)
                    trigger.second = false;
            }
        }
    }

    // Adds a listener of `state`; -1 appends, another position inserts there (0 puts it first).
    void Subscribe(T state, Callback callback, int insertPosition = -1) {
        std::vector<Callback>* listeners = findCallbacks(state);
        if (!listeners) listeners = &stateCallbacks.emplace_back(state, std::vector<Callback>{}).second;
        if (insertPosition == -1) {
            listeners->push_back(std::move(callback));
            return;
        }
        // With 2 listeners, positions 0 to 2 are accepted and 2 appends like -1; 3 and -2 throw.
        if (insertPosition < 0 || insertPosition > static_cast<int>(listeners->size()))
            throw std::out_of_range("[StateMachine] insert position " + std::to_string(insertPosition) +
                                    " is outside the listeners of " + NameOf(state));
        listeners->insert(listeners->begin() + insertPosition, std::move(callback));
    }
    void SetOnChangedStateTo(T state, Callback callback, int insertPosition = -1) {
        Subscribe(state, std::move(callback), insertPosition);
    }

    // Removes the first listener equal to the callback, so one that was subscribed twice stays
    // subscribed once. An unknown state or callback only logs a warning.
    void Disposable(T state, const Callback& callback) {
        std::vector<Callback>* listeners = findCallbacks(state);
        if (!listeners) {
            engine::Debug::LogWarning("[StateMachine] " + NameOf(state) + " State not found");
            return;
        }
        const auto found = std::find(listeners->begin(), listeners->end(), callback);
        if (found == listeners->end()) {
            engine::Debug::LogWarning("[StateMachine] " + NameOf(state) + " State Callback not found");
            return;
        }
        listeners->erase(found);
    }
    void RemoveOnChangedStateTo(T state, const Callback& callback) { Disposable(state, callback); }

    // Removes the listeners of all states; waits and the current state are untouched.
    void DisposableAll() { stateCallbacks.clear(); }
    void ClearAllChangedStateTo() { DisposableAll(); }

    // Subscribes every marked method the object lists, each for its first marker.
    template <class Subscriber> void SubscribeByAttribute(Subscriber& object) {
        for (MarkedMethod& method : object.MarkedMethods()) {
            // A method without markers is skipped. Those after the first marker are not read.
            if (method.markers.empty()) continue;
            const SubscribeStateAttribute& marker = method.markers.front();
            T state{};
            // The name must match exactly, case included. Methods subscribed before the throw stay
            // subscribed.
            if (!TryParseName(marker.StateName(), state))
                throw std::invalid_argument("[StateMachine] " + marker.StateName() + " is not a state name");
            Subscribe(state, Callback(std::move(method.call)), marker.InsertPosition());
        }
    }

private:
    struct Flow {
        std::string name;
        TriggerList triggers;
    };
    struct StateWaits {
        T state;
        std::vector<Flow> flows;
    };

    // The flow through which `state` may be entered now.
    std::string isComplete(T state) {
        const StateWaits* waits = findWaits(state);
        if (!waits) return FlowNameDefault;
        // When several flows are complete, the one registered first wins, and its name becomes
        // FlowName after the entry.
        for (const Flow& flow : waits->flows) {
            if (std::all_of(flow.triggers.begin(), flow.triggers.end(), [](const auto& t) { return t.second; }))
                return flow.name;
        }
        return FlowNameNone;
    }

    // The pointer goes into waitInfo and is good only until that list grows or is cleared; the
    // same holds for the other find functions and their lists.
    StateWaits* findWaits(T state) {
        const auto found =
            std::find_if(waitInfo.begin(), waitInfo.end(), [&](const auto& w) { return w.state == state; });
        return found == waitInfo.end() ? nullptr : &*found;
    }
    static Flow* findFlow(StateWaits& waits, const std::string& name) {
        const auto found =
            std::find_if(waits.flows.begin(), waits.flows.end(), [&](const auto& f) { return f.name == name; });
        return found == waits.flows.end() ? nullptr : &*found;
    }
    static std::pair<std::string, bool>* findTrigger(TriggerList& triggers, const std::string& name) {
        const auto found =
            std::find_if(triggers.begin(), triggers.end(), [&](const auto& t) { return t.first == name; });
        return found == triggers.end() ? nullptr : &*found;
    }
    std::vector<Callback>* findCallbacks(T state) {
        const auto found =
            std::find_if(stateCallbacks.begin(), stateCallbacks.end(), [&](const auto& c) { return c.first == state; });
        return found == stateCallbacks.end() ? nullptr : &found->second;
    }

    T currentState{};
    T lastState{};
    // Stays at the "none" name until the first entry.
    std::string flowName = FlowNameNone;
    // Searched from front to back, so T needs only equality, not a hash or an order.
    std::vector<std::pair<T, std::vector<Callback>>> stateCallbacks;
    std::vector<StateWaits> waitInfo;
};

} // namespace KesUtil::StateMachine
