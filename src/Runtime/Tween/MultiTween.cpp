/*
 * Builds a tree of sequence and spawn tweens, tracking the groups still open on a stack. Opening a
 * group takes a tween from KesTween and pushes it; closing pops it after a type check. The
 * callback forms run their action between those two steps. The root is handed out once the stack
 * is empty.
 */
#include "Runtime/Tween/MultiTween.h"

#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"

#include <stdexcept>
#include <string>

namespace KesUtil::Tween {

MultiTween& MultiTween::Sequance(const Action& action, TweenPool* pool, const std::source_location& caller) {
    StartSequance(pool, caller);
    if (action) {
        action();
    }
    return EndSequance();
}

MultiTween& MultiTween::StartSequance(TweenPool* pool, const std::source_location& caller) {
    Push(KesTween::Sequance(pool, caller));
    return *this;
}

MultiTween& MultiTween::EndSequance() {
    Pop(true);
    return *this;
}

MultiTween& MultiTween::Spawn(const Action& action, SpawnType spawnType, TweenPool* pool,
                              const std::source_location& caller) {
    StartSpwan(spawnType, pool, caller);
    if (action) {
        action();
    }
    return EndSpawn();
}

MultiTween& MultiTween::StartSpwan(SpawnType spawnType, TweenPool* pool, const std::source_location& caller) {
    Push(KesTween::Spawn(spawnType, pool, caller));
    return *this;
}

MultiTween& MultiTween::EndSpawn() {
    Pop(false);
    return *this;
}

MultiTween& MultiTween::AddChild(Tween& tween) {
    Current().AddChild(tween);
    return *this;
}

Tween& MultiTween::Current() const {
    if (groupTween.empty()) {
        throw std::runtime_error("MultiTween Current not found");
    }
    return *groupTween.back();
}

// The check precedes any change, so a throw keeps the tree; clearing mother lets the next Push set
// a new root.
Tween* MultiTween::Make() {
    if (!groupTween.empty()) {
        throw std::runtime_error("MultiTween Count is " + std::to_string(groupTween.size()));
    }
    Tween* made = mother;
    mother = nullptr;
    return made;
}

Tween* MultiTween::Play() {
    Tween* made = Make();
    return made != nullptr ? &made->Play(true) : nullptr;
}

void MultiTween::Push(Tween& group) {
    if (mother == nullptr) {
        mother = &group;
    }
    // Linked before the push, while back() is still the parent: open A, open B, close B, open C
    // gives A the children B and C.
    if (!groupTween.empty()) {
        groupTween.back()->AddChild(group);
    }
    groupTween.push_back(&group);
}

void MultiTween::Pop(bool sequance) {
    // Emptiness is tested first because back() on an empty vector is undefined; a mismatch throws
    // with the stack unchanged.
    const bool matches =
        !groupTween.empty() && groupTween.back()->Type() == (sequance ? TweenType::Sequance : TweenType::Spawn);
    if (!matches) {
        throw std::runtime_error(sequance ? "Current Tween is not Sequance" : "Current Tween is not Spawn");
    }
    groupTween.pop_back();
}

} // namespace KesUtil::Tween
