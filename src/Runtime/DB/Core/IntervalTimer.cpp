/*
 * Runs a repeating timer as a coroutine that checks playing after each wait and each repeat call.
 * Cancelling and completing both pass through End, which also releases the callbacks.
 */
#include "Runtime/DB/Core/IntervalTimer.h"

#include "engine/tasks/FrameWaits.h"

#include <cmath>

namespace KesDB::Core {

std::shared_ptr<IntervalTimer> IntervalTimer::Start(float intervalSeconds, int count, RepeatCallback repeat,
                                                    CompleteCallback complete) {
    auto timer = std::make_shared<IntervalTimer>();
    timer->intervalMilliseconds = static_cast<int>(std::lround(intervalSeconds * 1000.0f));
    timer->count = count;
    timer->repeat = std::move(repeat);
    timer->complete = std::move(complete);
    timer->playing = true;
    timer->Run(timer);
    return timer;
}

void IntervalTimer::Cancel() {
    if (playing) End();
}

void IntervalTimer::End() {
    playing = false;
    repeat = nullptr;
    complete = nullptr;
}

engine::Task<void> IntervalTimer::Run([[maybe_unused]] std::shared_ptr<IntervalTimer> self) {
    for (int number = 1; number <= count; ++number) {
        co_await engine::Delay(intervalMilliseconds);
        if (!playing) co_return;
        // The copy keeps the function alive if it calls Cancel, which clears repeat while it is
        // running.
        if (auto callback = repeat) callback(number);
        if (!playing) co_return;
    }
    // With 0.5 seconds and a count of 3, repeats come at 0.5, 1.0 and 1.5, and completion at 2.0.
    co_await engine::Delay(intervalMilliseconds);
    if (!playing) co_return;
    auto callback = complete;
    // Ending first means the callback already sees IsPlaying as false.
    End();
    if (callback) callback();
}

} // namespace KesDB::Core
