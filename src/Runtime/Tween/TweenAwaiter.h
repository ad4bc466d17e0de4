#pragma once

#include "engine/core/Routine.h"

#include <coroutine>
#include <functional>
#include <memory>

namespace KesUtil::Tween {

class Tween;

// Waits for a tween's completion: `co_await tween` inside any coroutine. In a task (or any other
// coroutine) the continuation runs as a completion subscriber, inside the pool's tick on the main
// thread, right after the subscribers added before it; a cancelled tween never completes, so such an
// awaiter is not resumed. An engine routine belongs to its scheduler, which may stop it while it
// waits, so a routine waits through the scheduler instead: it resumes in the routines step of the
// frame in which the tween completed (or was cancelled or recycled).
class TweenAwaiter {
public:
    explicit TweenAwaiter(Tween& tween);

    // True once the tween finished its last cycle, was destroyed, or now serves another id.
    bool IsCompleted() const;
    void OnCompleted(std::function<void()> continuation);
    // The awaited tween, or nullptr once its pool is gone.
    Tween* GetResult() const;

    bool await_ready() const { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> continuation) {
        OnCompleted([continuation] { continuation.resume(); });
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
