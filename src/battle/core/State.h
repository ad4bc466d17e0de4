#pragma once

// One behaviour state of a battle unit. A state keeps nothing about its owners: every call receives
// the owner, whose fields the state reads and writes, so one instance serves every owner at once.
template <class T> class State {
public:
    virtual ~State() = default;

    // The owner enters the state.
    virtual void Start(T&) {}
    // One frame of the owner in the state.
    virtual void Update(T&) {}
    // The owner leaves the state.
    virtual void End(T&) {}
};
