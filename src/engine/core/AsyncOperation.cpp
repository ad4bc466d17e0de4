/*
 * Runs an operation's completion callbacks and uses the same list to wake whatever awaits it. Both
 * ResumeAfter overloads add a callback that posts the wake-up, so awaiting code does not go on
 * inside Complete, while OnCompleted callbacks do run there.
 */
#include "engine/core/AsyncOperation.h"

#include <exception>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/tasks/MainThread.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (done_) {
        callback(*this);
        return;
    }
    completed.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
    progress_ = 1.0f;
    // Set before the callbacks run, so one that calls OnCompleted again is served at once.
    done_ = true;
    auto callbacks = std::move(completed);
    completed.clear();
    for (auto& callback : callbacks) {
        // Caught per callback, so that one throwing a standard exception does not keep the later
        // ones from running.
        try {
            callback(*this);
        } catch (const std::exception& e) {
            Debug::LogException(e, "Completion of a scene operation");
        }
    }
}

void AsyncOperation::ResumeAfter(Routine::Handle routine) {
    const RoutineScheduler::Ticket ticket = Engine::Current().routines().SuspendPosted(routine);
    // Posted from step 12 of the completing frame, the queue runs it in step 8 of the next one.
    completed.push_back([ticket](AsyncOperation&) {
        MainThread::Post([ticket] {
            if (Engine* engine = Engine::CurrentOrNull()) engine->routines().ResumePosted(ticket);
        });
    });
}

void AsyncOperation::ResumeAfter(Continuation task) {
    // std::function needs a copyable callable; through the shared pointer its copies refer to one
    // continuation.
    auto waiting = std::make_shared<Continuation>(std::move(task));
    completed.push_back([waiting](AsyncOperation&) { waiting->Post(); });
}

} // namespace engine
