#pragma once

#include <coroutine>
#include <functional>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/tasks/Continuation.h"

namespace engine {

// A scene load or unload that completes over frames. Loads stop at 0.9 while allowSceneActivation
// is false; once it is allowed, the scene activates in a later frame and isDone turns true.
//
// `co_await *operation` works in a routine and in a task: it goes on at once when the operation is
// done, and otherwise in step 8 (the main-thread queue) of the frame after it completes, so an
// awaited load goes on after the Starts of the scene it activated.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Calls `callback` when the operation completes (at step 12 of that frame), or at once if it has.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

    bool allowSceneActivation = true;
    int priority = 0;

    struct Awaiter {
        AsyncOperation& operation;

        bool await_ready() const { return operation.isDone(); }
        void await_suspend(Routine::Handle routine) const { operation.ResumeAfter(routine); }
        template <class Promise> void await_suspend(std::coroutine_handle<Promise> task) const {
            detail::RequireTaskFrame<Promise>();
            operation.ResumeAfter(Continuation::For(task));
        }
        void await_resume() const {}
    };
    Awaiter operator co_await() { return Awaiter{*this}; }

private:
    friend class SceneSystem;
    void Complete();
    // Both post the resumption to the main-thread queue when the operation completes. A routine
    // stopped meanwhile is not resumed; a task whose operation never completes (the engine went
    // first) unwinds with the dropped continuation.
    void ResumeAfter(Routine::Handle routine);
    void ResumeAfter(Continuation task);

    std::vector<std::function<void(AsyncOperation&)>> completed;
    float progress_ = 0.0f;
    bool done_ = false;
};

} // namespace engine
