#pragma once

#include "engine/tasks/Task.h"

#include <functional>
#include <memory>

namespace KesDB::Core {

// A repeating timer on frame time: after each interval it calls the repeat callback with 1, 2 ...
// count, and one interval after the last repeat it completes. Cancel stops it without completing.
// It keeps itself alive while it runs and drops its callbacks when it ends.
class IntervalTimer : public std::enable_shared_from_this<IntervalTimer> {
public:
    using RepeatCallback = std::function<void(int)>;
    using CompleteCallback = std::function<void()>;

    static std::shared_ptr<IntervalTimer> Start(float intervalSeconds, int count, RepeatCallback repeat,
                                                CompleteCallback complete);

    void Cancel();
    bool IsPlaying() const { return playing; }

private:
    // `self` lives in the routine's frame, so the timer lasts as long as it runs.
    engine::Task<void> Run(std::shared_ptr<IntervalTimer> self);
    void End();

    int intervalMilliseconds = 0;
    int count = 0;
    RepeatCallback repeat;
    CompleteCallback complete;
    bool playing = false;
};

} // namespace KesDB::Core
