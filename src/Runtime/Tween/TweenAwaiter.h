#pragma once

#include "engine/core/Routine.h"
#include "engine/tasks/Continuation.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>

namespace KesUtil::Tween {

class Tween;

// Waits for a tween's completion: `co_await tween` inside any coroutine. In a task (or any other
// coroutine) the continuation runs as a completion subscriber, inside the pool's tick on the main
// thread, right after the subscribers added before it. A cancelled tween never completes: a task
// waiting for it is released (its frame unwinds and the task is abandoned) when the tween drops its
// subscribers; another coroutine is simply not resumed. An engine routine belongs to its scheduler,
// which may stop it while it waits, so a routine waits through the scheduler instead: it resumes in
// the routines step of the frame in which the tween completed (or was cancelled or recycled).
class TweenAwaiter {
public:
    explicit TweenAwaiter(Tween& tween);

    // True once the tween finished its last cycle, was destroyed, or now serves another id.
    bool IsCompleted() const;
    void OnCompleted(std::function<void()> continuation);
    // The awaited tween, or nullptr once its pool is gone.
    Tween* GetResult() const;

    bool await_ready() const { return IsCompleted(); }
    template <class Promise> void await_suspend(std::coroutine_handle<Promise> continuation) {
        if constexpr (std::is_base_of_v<engine::detail::OwnedFramePromise, Promise>) {
            auto task = std::make_shared<engine::Continuation>(engine::Continuation::For(continuation));
            OnCompleted([task] { task->Resume(); });
        } else {
            OnCompleted([continuation] { continuation.resume(); });
        }
    }
    void await_suspend(engine::Routine::Handle routine);
    Tween* await_resume() const { return GetResult(); }

private:
    std::weak_ptr<Tween> tween;
    int tweenIndex;
    // The scheduler's wait of a routine; it lives in the suspended routine's frame with this awaiter.
    engine::WaitUntil routineWait;
};

} // namespace KesUtil::Tween
