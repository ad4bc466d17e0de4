#pragma once

#include "engine/core/Ref.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <vector>

class Attack;

// The hand-out order of one list of the attack pool: the list's objects in the order the list holds
// them (the order they were last handed out), each marked while it is not in flight, so that the
// oldest object not in flight is found with a few word look-ups instead of a walk past every object
// in flight before it. An object taken out leaves a gap; the gaps are closed up in place, keeping the
// order, once they are as many as the objects, so that the order's storage stops growing once the
// list does. Every object knows its place (`Attack::handOutPlace`); the pool keeps the marks in step
// with each object's `use`.
class AttackHandOut {
public:
    using List = std::list<engine::Ref<Attack>>;

    // Puts the object at `at` at the head of the order (the pool makes new objects at the head of
    // its list). It closes up the gaps, so it costs as many steps as objects: only for a new object.
    void AddFront(List::iterator at);
    // Puts the object at `at` at the end of the order.
    void AddBack(List::iterator at);
    // The oldest object not in flight, taken out of the order; none when every object is in flight.
    std::optional<List::iterator> TakeOldestFree();
    // Marks the object free or in flight; an object not in this order is left alone.
    void Mark(const Attack& attack, bool free);

private:
    struct Place {
        List::iterator at;
        bool held = false;
    };

    // The object of a place; none for a gap or an object destroyed with its scene.
    static Attack* ObjectOf(const Place& place);
    void SetMark(std::size_t place, bool free);
    // Closes up the gaps, in order, renumbering the objects' places and their marks.
    void CloseUp();

    std::vector<Place> places;
    std::size_t held = 0;
    // One bit per place: held and not in flight. A summary bit per word of marks says the word has one.
    std::vector<std::uint64_t> marks;
    std::vector<std::uint64_t> summary;
};
