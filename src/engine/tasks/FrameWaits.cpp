/*
 * Completes tasks in step with frames. Delay, NextFrameAsync and WaitUntilAsync add to one shared
 * list, and each Advance moves the clock, takes out the waits that are due and completes them. The
 * mutex guards list and clock, but predicates and completions run outside it.
 */
#include "engine/tasks/FrameWaits.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/TaskModule.h"

#include <list>
#include <mutex>

namespace engine {
namespace {

struct Wait {
    // Due when the frame clock reaches `dueTime` and the frame number reaches `dueFrame`.
    double dueTime;
    int dueFrame;
    // Empty for plain delays; otherwise a due wait completes only once this returns true.
    std::function<bool()> predicate;
    TaskCompletionSource<> source;
    CancellationRegistration registration;
};

struct WaitList {
    std::mutex mutex;
    // The sum of the deltas given to Advance since the last Clear, so delays follow frame time
    // rather than a wall clock.
    double frameClock = 0.0;
    int lastFrame = 0;
    std::list<std::shared_ptr<Wait>> waits;
};

WaitList& TheWaits() {
    static WaitList list;
    return list;
}

// The frame the caller is in: the engine's on the main thread, else that of the last queue step.
int CallerFrame(const WaitList& list) {
    if (MainThread::IsMainThread() && Engine::CurrentOrNull()) return Time::frameCount();
    return list.lastFrame;
}

// `nextFrame`: due no earlier than the next frame's queue step; otherwise the coming queue step
// (this frame's when it has not run yet).
Task<void> AddWait(double seconds, bool nextFrame, std::function<bool()> predicate, CancellationToken token) {
    if (token.IsCancellationRequested()) return Task<void>::FromCanceled();
    detail::EnsureTaskModule();
    auto wait = std::make_shared<Wait>();
    wait->predicate = std::move(predicate);
    Task<void> task = wait->source.GetTask();
    WaitList& list = TheWaits();
    {
        std::lock_guard lock(list.mutex);
        int frame = CallerFrame(list);
        wait->dueTime = list.frameClock + seconds;
        // With lastFrame 10, a caller in frame 10 has missed that step and gets 11. A caller in
        // frame 11 whose step is still to come gets 11, or 12 with nextFrame.
        wait->dueFrame = nextFrame || frame <= list.lastFrame ? frame + 1 : frame;
        list.waits.push_back(wait);
    }
    // The callback captures the source rather than the wait, which owns the registration and would
    // otherwise keep itself alive through it.
    TaskCompletionSource<> source = wait->source;
    wait->registration = token.Register([source] { source.TrySetCanceled(); });
    return task;
}

} // namespace

Task<void> Delay(int milliseconds, CancellationToken token) {
    // 250 becomes 0.25 seconds; zero or less still waits for the coming queue step.
    return AddWait(milliseconds > 0 ? milliseconds / 1000.0 : 0.0, false, nullptr, std::move(token));
}

Task<void> NextFrameAsync() { return AddWait(0.0, true, nullptr, {}); }

Task<void> WaitUntilAsync(std::function<bool()> predicate, CancellationToken token) {
    // Asked before the token is checked, so a condition already met gives a completed task even on
    // a canceled token.
    if (predicate()) return CompletedTask();
    return AddWait(0.0, false, std::move(predicate), std::move(token));
}

void FrameWaits::Advance(int frame, float deltaSeconds) {
    WaitList& list = TheWaits();
    std::vector<std::shared_ptr<Wait>> candidates;
    {
        std::lock_guard lock(list.mutex);
        list.frameClock += deltaSeconds;
        list.lastFrame = frame;
        for (auto it = list.waits.begin(); it != list.waits.end();) {
            const Wait& wait = **it;
            bool due = wait.dueFrame <= frame && wait.dueTime <= list.frameClock;
            // The completion test lets a canceled delay leave the list on the next step instead of
            // at its due time.
            if (due || wait.source.GetTask().IsCompleted()) {
                candidates.push_back(std::move(*it));
                it = list.waits.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::vector<std::shared_ptr<Wait>> notYet;
    // Predicates and resumed code may start new waits, which lock the mutex, so it must not be
    // held here.
    for (auto& wait : candidates) {
        if (wait->predicate) {
            try {
                if (!wait->predicate()) {
                    notYet.push_back(std::move(wait));
                    continue;
                }
            } catch (...) {
                // A throwing predicate fails its own task and is not asked again; the other
                // candidates still get their turn.
                wait->source.TrySetException(std::current_exception());
                continue;
            }
        }
        wait->source.TrySetResult();
    }
    if (notYet.empty()) return;
    std::lock_guard lock(list.mutex);
    // Their due values have already passed, so they are asked again on the next Advance, behind
    // waits added meanwhile.
    for (auto& wait : notYet) list.waits.push_back(std::move(wait));
}

void FrameWaits::Clear() {
    WaitList& list = TheWaits();
    // Outlives the lock, so the waits and their registrations are destroyed with the mutex free.
    std::list<std::shared_ptr<Wait>> dropped;
    std::lock_guard lock(list.mutex);
    dropped.swap(list.waits);
    list.frameClock = 0.0;
    list.lastFrame = 0;
}

} // namespace engine
