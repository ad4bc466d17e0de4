/*
 * Carries a suspended coroutine to at most one resumption, either inline or through the
 * main-thread queue. Resuming, posting, dropping and moving all empty the handle, so one object at
 * a time answers for the frame and a repeated call does nothing.
 */
#include "engine/tasks/Continuation.h"

#include "engine/tasks/MainThread.h"
#include "engine/tasks/TaskModule.h"

#include <utility>

namespace engine {

namespace detail {
bool OnMainThread() {
    // An await begun on the main thread may be posted back to it, so its engine must drain.
    bool main = MainThread::IsMainThread();
    if (main) EnsureTaskModule();
    return main;
}
} // namespace detail

Continuation::Continuation(std::coroutine_handle<> handle, bool owned, bool onMainThread)
    : handle(handle), owned(owned), onMainThread(onMainThread) {}

Continuation::~Continuation() { Drop(); }

Continuation::Continuation(Continuation&& other) noexcept
    : handle(std::exchange(other.handle, {})), owned(other.owned), onMainThread(other.onMainThread) {}

Continuation& Continuation::operator=(Continuation&& other) noexcept {
    if (this != &other) {
        Drop();
        handle = std::exchange(other.handle, {});
        owned = other.owned;
        onMainThread = other.onMainThread;
    }
    return *this;
}

void Continuation::Resume() {
    // Emptied before resuming, because the coroutine may finish and free its frame, which the
    // destructor must then not destroy again.
    if (auto h = std::exchange(handle, {})) h.resume();
}

void Continuation::Schedule() {
    if (!handle) return;
    if (onMainThread && !MainThread::IsMainThread()) {
        Post();
    } else {
        Resume();
    }
}

void Continuation::Post() {
    if (!handle) return;
    // The move-only continuation would make the lambda uncopyable; a shared_ptr does not. If the
    // last copy goes without having run, the destructor drops the frame.
    auto shared = std::make_shared<Continuation>(std::move(*this));
    MainThread::Post([shared] { shared->Resume(); });
}

void Continuation::Drop() {
    if (auto h = std::exchange(handle, {}); h && owned) h.destroy();
}

} // namespace engine
