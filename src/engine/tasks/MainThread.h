#pragma once

#include <coroutine>
#include <functional>

namespace engine {

class Continuation;

// The main-thread queue: actions posted from any thread, run on the main thread when the engine
// drains the queue in step 8 of each frame (after the network step).
//
// An action posted while the queue is draining runs in the next drain, so an action that posts
// itself again runs once per frame rather than looping. An action that throws is logged and
// the rest of the drain still runs. The current engine drains the queue once its task module
// exists: posting on the main thread, awaiting a task there or handing work to the pool makes it.
class MainThread {
public:
    static void Post(std::function<void()> action);

    // Whether anything waits to run; lock-free, callable from any thread.
    static bool HasPending();

    // The main thread is the thread that runs the engine. It defaults to the thread that started
    // the program; an engine claims it when its task module is created, which also opens a queue
    // that was shut down.
    static bool IsMainThread();
    static void ClaimCurrentThread();

    // Runs every action posted before this call. Main thread only (the engine's step 8).
    static void Drain();
    // Drops every pending action without running it (engine shutdown). Dropped task
    // continuations unwind their tasks.
    static void Clear();
    // Clear, then drop every later post at once until Open (or the next claim): after an engine
    // quits, no continuation or action runs.
    static void Shutdown();
    static void Open();
};

// Awaitable: resumes the awaiting coroutine in the main-thread queue's next drain, also when
// awaited on the main thread.
struct SwitchToMainThread {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle);
    void await_resume() const noexcept {}
};

} // namespace engine

#include "engine/tasks/Continuation.h"

namespace engine {
template <class Promise>
void SwitchToMainThread::await_suspend(std::coroutine_handle<Promise> handle) {
    detail::RequireTaskFrame<Promise>();
    Continuation::For(handle).Post();
}
} // namespace engine
