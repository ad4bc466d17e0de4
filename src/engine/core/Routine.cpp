/*
 * Connects coroutines to the scheduler and recycles their frames. An awaiter's await_suspend turns
 * its wait into a scheduler call with a kind, a deadline or a predicate, and the scheduler later
 * resumes the coroutine. Routine owns a coroutine until Release gives it away, while RoutineHandle
 * only names a started one by index and generation. Frame memory goes through per-thread free
 * lists, where operator new and operator delete must agree on the size step.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

#include <new>

namespace engine {
namespace {

RoutineScheduler& Scheduler() {
    return Engine::Current().routines();
}

#if defined(__SANITIZE_ADDRESS__)
// One test is for compilers that define this macro, the other for those with __has_feature. The
// latter is nested because a preprocessor without it could not parse the call.
constexpr bool KeepRoutineFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool KeepRoutineFrames = false;
#else
constexpr bool KeepRoutineFrames = true;
#endif
#else
constexpr bool KeepRoutineFrames = true;
#endif

// Routine frames of up to RoutineFrameSteps x RoutineFrameStep bytes are kept for reuse, one list by size step.
constexpr std::size_t RoutineFrameStep = 64;
constexpr std::size_t RoutineFrameSteps = 32;

// The link is written into the free block itself, so the lists need no memory of their own.
struct FreeRoutineFrame {
    FreeRoutineFrame* next;
};

// Not copyable, since two copies would free the same blocks.
struct FreeRoutineFrames {
    FreeRoutineFrame* heads[RoutineFrameSteps] = {};

    FreeRoutineFrames() = default;
    FreeRoutineFrames(const FreeRoutineFrames&) = delete;
    FreeRoutineFrames& operator=(const FreeRoutineFrames&) = delete;
    ~FreeRoutineFrames() {
        for (FreeRoutineFrame*& head : heads)
            while (head) {
                // Read before the block is freed, as the link lies inside it.
                FreeRoutineFrame* next = head->next;
                ::operator delete(head);
                head = next;
            }
    }
};

// Being per thread, the lists need no lock; a frame joins the list of the thread that destroys it.
thread_local FreeRoutineFrames freeRoutineFrames;

// The size step of a frame: 1 for up to 64 bytes, ...; 0 when it is not kept.
std::size_t RoutineFrameStepOf(std::size_t size) {
    // Rounds up: 64 bytes give step 1, 65 give 2 and 2048 give 32, while 2049 give 33, which is
    // too large to keep.
    const std::size_t step = (size + RoutineFrameStep - 1) / RoutineFrameStep;
    return KeepRoutineFrames && step <= RoutineFrameSteps ? step : 0;
}

} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t step = RoutineFrameStepOf(size);
    if (step == 0) return ::operator new(size);
    FreeRoutineFrame*& head = freeRoutineFrames.heads[step - 1];
    if (FreeRoutineFrame* frame = head) {
        head = frame->next;
        return frame;
    }
    // Allocates the whole step, not just the requested size, so the block can later serve any
    // frame of the same step.
    return ::operator new(step* RoutineFrameStep);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t step = RoutineFrameStepOf(size);
    if (step == 0 || !frame) {
        ::operator delete(frame);
        return;
    }
    FreeRoutineFrame*& head = freeRoutineFrames.heads[step - 1];
    // The old head is read into the new link before head is overwritten.
    head = new (frame) FreeRoutineFrame{head};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this test a self-move would destroy the coroutine it is meant to keep.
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
    // Generation 0 marks a handle that was never given a routine.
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
    // The deadline is fixed at suspension: 0.5 seconds awaited at time 10.0 ends in the first
    // later frame whose time is at least 10.5.
    Scheduler().Suspend(h, RoutineScheduler::Wait::Seconds, Time::timeAsDouble() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Scheduler().Suspend(h, RoutineScheduler::Wait::Realtime, Time::realtimeSinceStartupAsDouble() + seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    // Only the predicate's address is passed. An awaiter created in the co_await expression lives
    // in the coroutine frame until the wait ends, so the address stays valid while suspended.
    Scheduler().Suspend(h, RoutineScheduler::Wait::Until, 0.0, &predicate);
}

void WaitWhile::await_suspend(Routine::Handle h) const {
    Scheduler().Suspend(h, RoutineScheduler::Wait::While, 0.0, &predicate);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    Scheduler().Suspend(h, RoutineScheduler::Wait::EndOfFrame);
}

} // namespace engine
