/*
 * Runs started routines and keeps one reusable record for each. A routine runs inside Resume until
 * it suspends; its awaiter then records the wait, and the routine is found again through a queue,
 * a child's end or a posted ticket. ResumeWaiting and ResumeEndOfFrame walk the two queues, and
 * Finish is the common end for completed, failed and stopped routines. Queue entries are never
 * searched for and removed: each carries a suspension count, and one that no longer matches its
 * record is dropped when reached.
 */
#include "engine/core/RoutineScheduler.h"

#include <atomic>
#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"

namespace engine {
namespace {

// Generations are unique across engines, so a handle kept from an earlier world never reads as running.
std::atomic<std::uint32_t> nextGeneration{1};

} // namespace

// Destroys the frames directly instead of through Finish, so no waiter is resumed and no error is
// logged during teardown.
RoutineScheduler::~RoutineScheduler() {
    for (Record& r : records) {
        if (r.alive && r.handle) r.handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    // From here the scheduler owns the coroutine, so each path below must destroy it or store it
    // in a record.
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    GameObject* object = owner->gameObject();
    if (!object || !object->activeInHierarchy() || owner->destroyed_) {
        Debug::LogError("Routine of " + TypeName(typeid(*owner)) + " couldn't be started because the game object '" +
                        (object ? object->name : std::string()) + "' is inactive");
        handle.destroy();
        return {};
    }
    std::uint32_t index;
    if (!freeRecords.empty()) {
        index = freeRecords.back();
        freeRecords.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records.size());
        records.emplace_back();
    }
    Record& r = records[index];
    // Only uniqueness matters, so relaxed ordering is enough.
    std::uint32_t generation = nextGeneration.fetch_add(1, std::memory_order_relaxed);
    // The suspension count goes on across uses of the slot, so a queue entry left by the slot's
    // previous routine never matches the new one.
    std::uint32_t suspension = r.suspension;
    r = Record{};
    r.generation = generation;
    r.suspension = suspension;
    r.handle = handle;
    r.owner = owner;
    r.alive = true;
    // Lets an awaiter, which receives only the coroutine handle, find the record.
    handle.promise().record = index;
    ++owner->routineCount_;
    // Runs the body up to its first suspension or its end, so the returned handle may already name
    // a finished routine.
    Resume(index);
    return RoutineHandle(index, generation);
}

void RoutineScheduler::Resume(std::uint32_t index) {
    Routine::Handle handle = records[index].handle;
    records[index].running = true;
    records[index].wait = Wait::None;
    handle.resume();
    // Looked up only after the body has run, since the body can start routines and so add records.
    Record& r = records[index];
    r.running = false;
    // A stop requested during the run takes effect here, once the coroutine is suspended and may
    // be destroyed.
    if (handle.done() || r.stopRequested) Finish(index, handle.done());
}

void RoutineScheduler::LogFailure(const Record& record, const char* what) const {
    std::string context = "Routine of " + TypeName(typeid(*record.owner));
    if (record.owner->gameObject()) context += " on '" + record.owner->gameObject()->name + "'";
    Debug::LogException(what, context);
}

// Logs a stored exception, frees the record, destroys the frame and then lets a waiting routine go
// on. A routine that threw also counts as having run to its end, so its waiter resumes in the same
// way.
void RoutineScheduler::Finish(std::uint32_t index, bool ranToEnd) {
    Record& r = records[index];
    // Must be read before the frame is destroyed, because the promise lies inside it.
    if (std::exception_ptr error = r.handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            LogFailure(r, e.what());
        } catch (...) {
            LogFailure(r, "unknown exception");
        }
    }
    // A routine stopped while waiting for a child is unlinked, so the child's end no longer looks
    // at this slot.
    if (r.awaiting != None && records[r.awaiting].waiter == index) records[r.awaiting].waiter = None;
    std::uint32_t waiter = r.waiter;
    std::uint32_t waiterSuspension = r.waiterSuspension;
    --r.owner->routineCount_;
    Routine::Handle handle = r.handle;
    r.handle = {};
    r.alive = false;
    // Outdates handles and tickets that hold the old generation.
    ++r.generation;
    freeRecords.push_back(index);
    // Comes after the record is freed and its waiter copied, because destructors in the frame can
    // call back into the scheduler and even reuse this slot.
    handle.destroy();
    if (waiter == None) return;
    Record& w = records[waiter];
    // The waiter may have been stopped, or its slot reused, since it began to wait; the suspension
    // count tells the two waits apart.
    if (!w.alive || w.wait != Wait::Child || w.suspension != waiterSuspension) return;
    w.awaiting = None;
    // After a normal end the waiter continues within this call. After a stop it is queued instead,
    // so its code does not run inside the caller of Stop.
    if (ranToEnd) {
        Resume(waiter);
    } else {
        w.wait = Wait::Ready;
        Enqueue(waiter);
    }
}

void RoutineScheduler::Stop(std::uint32_t index, std::uint32_t generation) {
    if (!IsRunning(index, generation)) return;
    Record& r = records[index];
    // A routine stopped from inside itself runs on to its next suspension.
    if (r.running) {
        // Destroying a coroutine while it executes is undefined behaviour, so Resume finishes it
        // when control returns.
        r.stopRequested = true;
        return;
    }
    Finish(index, false);
}

void RoutineScheduler::StopAll(Component* owner) {
    if (owner->routineCount_ == 0) return;
    // The owner's count ends the scan early. A routine that is running is only marked, so it still
    // counts and the scan goes on to the last record.
    for (std::uint32_t i = 0; i < records.size() && owner->routineCount_ > 0; ++i) {
        if (records[i].alive && records[i].owner == owner) Stop(i, records[i].generation);
    }
}

void RoutineScheduler::Enqueue(std::uint32_t index) {
    Record& r = records[index];
    // Raising the count invalidates older queue entries of this record: after going from 4 to 5,
    // an entry holding 4 is skipped.
    ++r.suspension;
    r.suspendFrame = engine.time().frameCount;
    (r.wait == Wait::EndOfFrame ? endOfFrame : waiting).push_back({index, r.suspension});
}

void RoutineScheduler::Suspend(Routine::Handle handle, Wait wait, double until,
                               const std::function<bool()>* predicate) {
    Record& r = records[handle.promise().record];
    r.wait = wait;
    r.until = until;
    r.predicate = predicate;
    Enqueue(handle.promise().record);
}

// Puts the parent in no queue; the child's record holds its index and suspension count, and Finish
// on the child wakes it.
void RoutineScheduler::AwaitChild(Routine::Handle handle, std::uint32_t childIndex, std::uint32_t childGeneration) {
    std::uint32_t index = handle.promise().record;
    Record& r = records[index];
    r.wait = Wait::Child;
    ++r.suspension;
    if (!IsRunning(childIndex, childGeneration)) {
        // Cannot happen after await_ready said it was running; go on next frame rather than hang.
        r.wait = Wait::Ready;
        Enqueue(index);
        return;
    }
    r.awaiting = childIndex;
    records[childIndex].waiter = index;
    records[childIndex].waiterSuspension = r.suspension;
}

// Puts the routine in no queue, so it stays suspended until the ticket reaches ResumePosted or the
// routine is stopped.
RoutineScheduler::Ticket RoutineScheduler::SuspendPosted(Routine::Handle handle) {
    std::uint32_t index = handle.promise().record;
    Record& r = records[index];
    r.wait = Wait::Posted;
    ++r.suspension;
    r.suspendFrame = engine.time().frameCount;
    return {index, r.generation, r.suspension};
}

void RoutineScheduler::ResumePosted(const Ticket& ticket) {
    if (!IsRunning(ticket.index, ticket.generation)) return;
    const Record& r = records[ticket.index];
    // A ticket works once: resuming clears the wait, so a second delivery does nothing, and
    // neither does one for a stopped routine.
    if (r.wait != Wait::Posted || r.suspension != ticket.suspension) return;
    Resume(ticket.index);
}

// Tests whether a queued wait is over. It can also end the routine, when a predicate throws, so
// the caller must check the record again after a false result.
bool RoutineScheduler::Ready(std::uint32_t index) {
    Record& r = records[index];
    const TimeState& time = engine.time();
    // Comes before the frame test, so a waiter whose child was stopped can go on in the same
    // frame.
    if (r.wait == Wait::Ready) return true;
    // A wait begun in frame 10 ends in frame 11 at the earliest, even for zero seconds.
    if (time.frameCount <= r.suspendFrame) return false;
    switch (r.wait) {
    case Wait::NextFrame:
        return true;
    case Wait::Seconds:
        return time.time >= r.until;
    case Wait::Realtime:
        return time.realtimeSinceStartup.load(std::memory_order_relaxed) >= r.until;
    case Wait::Until:
    case Wait::While: {
        try {
            return (*r.predicate)() == (r.wait == Wait::Until);
        } catch (const std::exception& e) {
            LogFailure(r, e.what());
        } catch (...) {
            LogFailure(r, "unknown exception");
        }
        // A predicate that throws ends its routine as if it had run to the end, so a waiting
        // parent resumes.
        Finish(index, true);
        return false;
    }
    default:
        return false;
    }
}

void RoutineScheduler::ResumeWaiting() {
    // Routines that suspend during the walk go to `waiting`; the ones still waiting are kept in
    // `walking`, and since they suspended earlier they go first.
    walking.swap(waiting);
    waiting.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < walking.size(); ++i) {
        Entry e = walking[i];
        // Drops entries of routines that ended or have suspended again since they were queued.
        if (!records[e.index].alive || records[e.index].suspension != e.suspension) continue;
        if (Ready(e.index)) {
            Resume(e.index);
        } else if (records[e.index].alive && records[e.index].suspension == e.suspension) {
            // Compacts in place; kept never passes i, so only entries already visited are
            // overwritten.
            walking[kept++] = e;
        }
    }
    walking.resize(kept);
    // If A, B and C wait and B resumes and suspends again, the new order is A, C, B.
    walking.insert(walking.end(), waiting.begin(), waiting.end());
    waiting.swap(walking);
    walking.clear();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Emptying the queue first means a routine that awaits the end of the frame again during this
    // walk is left for the next one.
    endOfFrameWalking.swap(endOfFrame);
    endOfFrame.clear();
    for (std::size_t i = 0; i < endOfFrameWalking.size(); ++i) {
        Entry e = endOfFrameWalking[i];
        Record& r = records[e.index];
        // Checked just before each resume, because a routine resumed earlier in the walk may have
        // stopped this one.
        if (r.alive && r.suspension == e.suspension) Resume(e.index);
    }
    endOfFrameWalking.clear();
}

} // namespace engine
