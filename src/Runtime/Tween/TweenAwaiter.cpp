/*
 * Watches a tween through a weak pointer and its id, by polling for engine routines and by
 * subscription for other waiters.
 */
#include "Runtime/Tween/TweenAwaiter.h"

#include "Runtime/Tween/Tween.h"

namespace KesUtil::Tween {

TweenAwaiter::TweenAwaiter(Tween& awaited) : tween(awaited.weak_from_this()), tweenIndex(awaited.Id()) {}

bool TweenAwaiter::IsCompleted() const {
    const Tween* awaited = GetResult();
    if (awaited == nullptr) {
        return true;
    }
    // A rate of 1 may end just one cycle, so the repeat counts must match too.
    const bool finished = awaited->Rate() >= 1.0f && awaited->RepeatCount() == awaited->CurrentRepeatCount();
    return finished || awaited->IsDestroyed() || awaited->Id() != tweenIndex;
}

void TweenAwaiter::OnCompleted(std::function<void()> continuation) {
    if (Tween* awaited = GetResult()) {
        awaited->SubscribeComplete(std::move(continuation));
    }
}

void TweenAwaiter::await_suspend(engine::Routine::Handle routine) {
    // Captures this, so the awaiter must stay in place while the routine waits.
    routineWait.predicate = [this] { return IsCompleted(); };
    routineWait.await_suspend(routine);
}

Tween* TweenAwaiter::GetResult() const {
    // The lock ends here, so the raw pointer keeps nothing alive.
    return tween.lock().get();
}

} // namespace KesUtil::Tween
