/*
 * Finds the oldest free object through two levels of bits laid over a vector of places. SetMark
 * keeps both levels in step; CloseUp wipes them and marks the free objects again. Places are plain
 * indexes, so whatever shifts them has to renumber each object's handOutPlace as well.
 */
#include "battle/attack/AttackHandOut.h"

#include "battle/attack/Attack.h"

#include <bit>

namespace {

constexpr std::size_t WordBits = 64;
// An order of fewer places keeps its gaps until an object is made (AddFront closes them up).
constexpr std::size_t CloseUpFrom = 32;

} // namespace

Attack* AttackHandOut::ObjectOf(const Place& place) {
    return place.held ? place.at->get() : nullptr;
}

void AttackHandOut::SetMark(std::size_t place, bool free) {
    const std::size_t word = place / WordBits;
    const std::uint64_t bit = std::uint64_t{1} << (place % WordBits);
    const std::uint64_t wordBit = std::uint64_t{1} << (word % WordBits);
    if (free) {
        marks[word] |= bit;
        summary[word / WordBits] |= wordBit;
    } else {
        marks[word] &= ~bit;
        // The summary bit goes only with the last mark of its word: TakeOldestFree counts on a set
        // summary bit meaning a word that is not zero.
        if (marks[word] == 0) summary[word / WordBits] &= ~wordBit;
    }
}

void AttackHandOut::CloseUp() {
    std::size_t kept = 0;
    for (const Place& place : places) {
        Attack* attack = ObjectOf(place);
        if (!attack) continue;
        attack->handOutPlace = static_cast<int>(kept);
        // `kept` never runs ahead of the place being read, so copying down overwrites no entry
        // still to be visited.
        places[kept++] = place;
    }
    places.resize(kept);
    held = kept;
    std::fill(marks.begin(), marks.end(), 0);
    std::fill(summary.begin(), summary.end(), 0);
    const std::size_t words = (kept + WordBits - 1) / WordBits;
    if (marks.size() < words) {
        marks.resize(words, 0);
        summary.resize((words + WordBits - 1) / WordBits, 0);
    }
    for (std::size_t i = 0; i < kept; ++i)
        if (!ObjectOf(places[i])->use) SetMark(i, true);
}

void AttackHandOut::AddFront(List::iterator at) {
    places.insert(places.begin(), Place{at, true});
    // The insert shifts the places behind it by one, so the objects' numbers and `held` are stale
    // until this recounts them.
    CloseUp();
}

void AttackHandOut::AddBack(List::iterator at) {
    Attack* attack = at->get();
    if (!attack) return;
    // Has to run before the new place is numbered: 40 places with 20 live objects shrink to 20,
    // and the new object gets place 20.
    if (places.size() >= CloseUpFrom && places.size() >= 2 * held) CloseUp();
    const std::size_t place = places.size();
    places.push_back(Place{at, true});
    ++held;
    const std::size_t words = place / WordBits + 1;
    if (marks.size() < words) {
        marks.resize(words, 0);
        summary.resize((words + WordBits - 1) / WordBits, 0);
    }
    attack->handOutPlace = static_cast<int>(place);
    SetMark(place, !attack->use);
}

std::optional<AttackHandOut::List::iterator> AttackHandOut::TakeOldestFree() {
    for (std::size_t group = 0; group < summary.size();) {
        if (summary[group] == 0) {
            ++group;
            continue;
        }
        // With only place 130 marked, word 2 has bit 2 set: the summary gives word 2, and 2 x 64 +
        // 2 = 130.
        const std::size_t word = group * WordBits + static_cast<std::size_t>(std::countr_zero(summary[group]));
        const std::size_t place = word * WordBits + static_cast<std::size_t>(std::countr_zero(marks[word]));
        Place& found = places[place];
        Attack* attack = ObjectOf(found);
        // Cleared before the checks, so that a rejected place cannot be found again by the next
        // pass.
        SetMark(place, false);
        // A mark left on an object destroyed with its scene, or in flight, is dropped and the search
        // goes on.
        if (!attack || attack->use) {
            if (!attack && found.held) {
                found.held = false;
                --held;
            }
            continue;
        }
        found.held = false;
        --held;
        attack->handOutPlace = -1;
        return found.at;
    }
    return std::nullopt;
}

void AttackHandOut::Mark(const Attack& attack, bool free) {
    if (attack.handOutPlace < 0) return;
    const auto place = static_cast<std::size_t>(attack.handOutPlace);
    // The number may belong to another order, so the place has to hold this very object.
    if (place >= places.size() || ObjectOf(places[place]) != &attack) return;
    SetMark(place, free);
}
