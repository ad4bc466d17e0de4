/*
 * Forwards a component's calls to the parts that do the work: its game object for name and tag,
 * the engine's life cycle for enabling, and the routine scheduler for coroutines.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

const std::string& Component::name() const {
    // The name is returned by reference, so the empty one needs storage that outlives the call.
    static const std::string none;
    return gameObject_ ? gameObject_->name : none;
}

bool Component::CompareTag(const std::string& tag) const {
    return gameObject_ && gameObject_->tag == tag;
}

void Component::SetEnabled(bool enabled) {
    // Without an object, or for the transform itself, the flag is just stored and no hooks run.
    if (!gameObject_ || this == gameObject_->transform()) {
        enabled_ = enabled;
        return;
    }
    Engine::Current().lifeCycle().SetEnabled(this, enabled);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    handle.Stop();
}

void Component::StopAllCoroutines() {
    Engine::Current().routines().StopAll(this);
}

} // namespace engine
