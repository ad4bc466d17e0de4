#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

RoutineScheduler& Scheduler() {
    return Engine::Current().routines();
}

} // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

bool RoutineHandle::IsRunning() const {
    Engine* engine = Engine::CurrentOrNull();
    return generation != 0 && engine && engine->routines().IsRunning(index, generation);
}

void RoutineHandle::Stop() {
    if (Engine* engine = Engine::CurrentOrNull()) engine->routines().Stop(index, generation);
}

void RoutineHandle::await_suspend(Routine::Handle awaiting) const {
    Scheduler().AwaitChild(awaiting, index, generation);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Scheduler().Suspend(h, RoutineScheduler::Wait::NextFrame);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Scheduler().Suspend(h, RoutineScheduler::Wait::Seconds, Time::timeAsDouble() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Scheduler().Suspend(h, RoutineScheduler::Wait::Realtime, Time::realtimeSinceStartupAsDouble() + seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    Scheduler().Suspend(h, RoutineScheduler::Wait::Until, 0.0, &predicate);
}

void WaitWhile::await_suspend(Routine::Handle h) const {
    Scheduler().Suspend(h, RoutineScheduler::Wait::While, 0.0, &predicate);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    Scheduler().Suspend(h, RoutineScheduler::Wait::EndOfFrame);
}

} // namespace engine
