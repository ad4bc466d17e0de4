#pragma once

#include <memory>

namespace KesUtil::Tween {

class Tween;

// A safe handle on a tween: it remembers the tween with the id the tween had when the handle was
// pointed at it, and acts only while that id still matches, so a recycled tween serving another
// caller is never touched. Cancel and Skip forget the tween afterwards.
class TweenTracker {
public:
    explicit TweenTracker(Tween* tween = nullptr);

    // Points the handle at the tween and its current id; with nullptr the id is kept.
    void SetTween(Tween* tween);
    // Stops the tracked tween without callbacks when it still plays under the tracked id, then forgets it.
    void Cancel();
    // Jumps the tracked tween to its end when the id still matches, then forgets it.
    void Skip();
    // True when nothing is tracked, the tween was destroyed, or it now serves another id.
    bool IsComplete() const;

    // The tracked tween, or nullptr (also once its pool is gone).
    Tween* GetTween() const;
    int Id() const { return id; }

private:
    void Forget();

    std::weak_ptr<Tween> tween;
    int id = -1;
};

} // namespace KesUtil::Tween
