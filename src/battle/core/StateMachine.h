#pragma once

#include "battle/core/State.h"

// The current state of one owner. The machine owns neither the owner (which holds the machine) nor
// the states (shared by every owner). A change requested inside a state's call runs at once, inside
// that call: the old state's End and the new state's Start finish before the request returns.
template <class T> class StateMachine {
public:
    explicit StateMachine(T& _obj) : obj(&_obj) {}

    // The old state's End (when there is one), then the new state is current, then its Start. There
    // is no test that the state differs: changing to the current state ends and starts it again.
    void ChangeState(State<T>& _obj) {
        if (current_State) current_State->End(*obj);
        current_State = &_obj;
        current_State->Start(*obj);
    }
    // The current state's Update; nothing before the first change.
    void StateUpdate() {
        if (current_State) current_State->Update(*obj);
    }
    // Makes the state current without calling End or Start.
    void SetCurrentState(State<T>& _obj) { current_State = &_obj; }
    State<T>* GetState() const { return current_State; }

private:
    T* obj;
    State<T>* current_State = nullptr;
};
