#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Engine;
class Component;

// Runs the routines of one engine. Waiting routines sit in one queue in the order in which they
// suspended; step 7 walks it once, resuming those whose wait is over and keeping the others in
// place. Awaiting a routine that then runs to its end resumes the awaiting one right away; one
// whose awaited routine was stopped goes on in the next step 7.
class RoutineScheduler {
public:
    enum class Wait : std::uint8_t {
        None,
        NextFrame,
        Seconds,
        Realtime,
        Until,
        While,
        Child,
        Ready,
        EndOfFrame,
        Posted
    };

    // Names one suspension of a routine that something outside the scheduler resumes.
    struct Ticket {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
        std::uint32_t suspension = 0;
    };

    explicit RoutineScheduler(Engine& engine) : engine(engine) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    bool IsRunning(std::uint32_t index, std::uint32_t generation) const {
        return index < records.size() && records[index].generation == generation && records[index].alive;
    }
    void Stop(std::uint32_t index, std::uint32_t generation);
    void StopAll(Component* owner);

    void Suspend(Routine::Handle handle, Wait wait, double until = 0.0,
                 const std::function<bool()>* predicate = nullptr);
    void AwaitChild(Routine::Handle handle, std::uint32_t childIndex, std::uint32_t childGeneration);
    // Suspends the routine until ResumePosted is called with the returned ticket; the step walks
    // leave it alone.
    Ticket SuspendPosted(Routine::Handle handle);
    // Resumes the routine of the ticket; nothing when it was stopped or is waiting on something else.
    void ResumePosted(const Ticket& ticket);

    // Frame step 7.
    void ResumeWaiting();
    // Frame step 11.
    void ResumeEndOfFrame();

    std::size_t runningCount() const { return records.size() - freeRecords.size(); }

private:
    static constexpr std::uint32_t None = 0xFFFFFFFFu;

    struct Record {
        Routine::Handle handle;
        Component* owner = nullptr;
        const std::function<bool()>* predicate = nullptr;
        double until = 0.0;
        std::uint32_t generation = 1;
        std::uint32_t suspension = 0;
        std::uint32_t suspendFrame = 0;
        std::uint32_t waiter = None;
        std::uint32_t waiterSuspension = 0;
        std::uint32_t awaiting = None;
        Wait wait = Wait::None;
        bool alive = false;
        bool running = false;
        bool stopRequested = false;
    };
    struct Entry {
        std::uint32_t index;
        std::uint32_t suspension;
    };

    bool Ready(std::uint32_t index);
    void Resume(std::uint32_t index);
    void Finish(std::uint32_t index, bool ranToEnd);
    void Enqueue(std::uint32_t index);
    void LogFailure(const Record& record, const char* what) const;

    Engine& engine;
    std::vector<Record> records;
    std::vector<std::uint32_t> freeRecords;
    std::vector<Entry> waiting;
    std::vector<Entry> walking;
    std::vector<Entry> endOfFrame;
    std::vector<Entry> endOfFrameWalking;
};

} // namespace engine
