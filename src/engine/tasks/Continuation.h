#pragma once

#include <coroutine>
#include <memory>
#include <type_traits>

namespace engine {

// A suspended coroutine waiting to be resumed, and the thread rule for resuming it.
//
// A continuation that owns its frame (every Task body does) destroys the frame when it is
// dropped without having been resumed: a wait that can no longer finish (a queue cleared at
// shutdown, an aborted transfer, a completion source dropped unset) then unwinds the waiting
// task instead of leaking it. Destroying a Task frame abandons its own task in turn, so a chain
// of awaiting tasks is released from the innermost outwards and none of their code runs on.
class Continuation {
public:
    Continuation() = default;
    // `owned` frames are destroyed when dropped; `onMainThread` records where the await began.
    Continuation(std::coroutine_handle<> handle, bool owned, bool onMainThread);
    ~Continuation();
    Continuation(Continuation&& other) noexcept;
    Continuation& operator=(Continuation&& other) noexcept;
    Continuation(const Continuation&) = delete;
    Continuation& operator=(const Continuation&) = delete;

    // A continuation for `handle`, owned when it is a Task frame, with the calling thread's role.
    template <class Promise>
    static Continuation For(std::coroutine_handle<Promise> handle);

    explicit operator bool() const { return static_cast<bool>(handle); }
    bool awaitedOnMainThread() const { return onMainThread; }

    // Resumes on the calling thread.
    void Resume();
    // Resumes by the await rule: an await begun on the main thread that completes on another
    // thread is posted to the main-thread queue; otherwise it resumes here, inline.
    void Schedule();
    // Always posts to the main-thread queue (SwitchToMainThread).
    void Post();
    // Destroys an owned frame now; forgets a frame it does not own.
    void Drop();
    // Forgets the frame without resuming or destroying it: its coroutine carries on by itself.
    void Release() { handle = {}; }

private:
    std::coroutine_handle<> handle;
    bool owned = false;
    bool onMainThread = false;
};

namespace detail {
// Task promises derive from this marker, so a continuation knows the frame is ours to destroy.
struct OwnedFramePromise {};
bool OnMainThread();

// The task library's own awaitables may suspend only Task bodies: another coroutine type (an
// engine routine) can be stopped and destroyed by its owner while the await is pending, and the
// later resumption would then run a destroyed frame. A routine waits for a task by polling it
// (WaitUntil on IsCompleted).
template <class Promise>
constexpr void RequireTaskFrame() {
    static_assert(std::is_base_of_v<OwnedFramePromise, Promise>,
                  "only a Task coroutine may co_await a Task or switch threads; poll the task from a routine");
}
} // namespace detail

template <class Promise>
Continuation Continuation::For(std::coroutine_handle<Promise> handle) {
    constexpr bool isTaskFrame = std::is_base_of_v<detail::OwnedFramePromise, Promise>;
    return Continuation(handle, isTaskFrame, detail::OnMainThread());
}

} // namespace engine
