/*
 * A weak reference and a remembered id together decide whether a call still reaches the tween.
 * SetTween fills both, while Cancel and Skip act through them and then drop them.
 */
#include "Runtime/Tween/TweenTracker.h"

#include "Runtime/Tween/Tween.h"

namespace KesUtil::Tween {

TweenTracker::TweenTracker(Tween* tracked) {
    SetTween(tracked);
}

void TweenTracker::SetTween(Tween* tracked) {
    if (tracked == nullptr) {
        tween.reset();
        return;
    }
    tween = tracked->weak_from_this();
    id = tracked->Id();
}

void TweenTracker::Cancel() {
    if (Tween* tracked = GetTween()) {
        if (tracked->IsPlaying()) {
            tracked->Cancel(id);
        }
        // Runs even when the tween no longer plays, so the handle lets go of a finished tween too.
        Forget();
    }
}

void TweenTracker::Skip() {
    if (Tween* tracked = GetTween()) {
        tracked->Skip(id);
        Forget();
    }
}

bool TweenTracker::IsComplete() const {
    const Tween* tracked = GetTween();
    return tracked == nullptr || tracked->IsDestroyed() || tracked->Id() != id;
}

// The lock ends with this call, so the returned pointer does not keep the tween alive.
Tween* TweenTracker::GetTween() const {
    return tween.lock().get();
}

void TweenTracker::Forget() {
    tween.reset();
    id = -1;
}

} // namespace KesUtil::Tween
