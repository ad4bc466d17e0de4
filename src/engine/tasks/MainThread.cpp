/*
 * Holds one process-wide queue of actions, which Post appends to under a mutex and the main thread
 * empties in batches. An atomic flag is kept in step with the vector, so idle frames and
 * HasPending take no lock. Drain runs what it takes, Clear destroys it unrun, and Shutdown also
 * turns later posts away until Open lifts that.
 */
#include "engine/tasks/MainThread.h"

#include "engine/core/Debug.h"
#include "engine/tasks/TaskModule.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> actions;
    // Written only under the mutex, together with actions, but read without it.
    std::atomic<bool> pending{false};
    bool refusing = false;
    std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

// Constructed during static initialisation, which runs on the thread that starts the program.
[[maybe_unused]] Queue& initialQueue = TheQueue();

} // namespace

void MainThread::Post(std::function<void()> action) {
    detail::EnsureTaskModule();
    Queue& q = TheQueue();
    std::unique_lock lock(q.mutex);
    if (q.refusing) {
        // The action is destroyed after unlocking, because its captures may run code that posts
        // again and would lock this mutex twice.
        lock.unlock();
        action = nullptr;
        return;
    }
    q.actions.push_back(std::move(action));
    q.pending.store(true, std::memory_order_release);
}

bool MainThread::HasPending() { return TheQueue().pending.load(std::memory_order_acquire); }

bool MainThread::IsMainThread() {
    return TheQueue().mainThread.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

void MainThread::ClaimCurrentThread() {
    TheQueue().mainThread.store(std::this_thread::get_id());
    Open();
}

void MainThread::Open() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.refusing = false;
}

void MainThread::Drain() {
    Queue& q = TheQueue();
    if (!q.pending.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        // Taking the whole vector leaves an empty one behind, so actions can post without touching
        // the batch being walked.
        batch.swap(q.actions);
        q.pending.store(false, std::memory_order_release);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Debug::LogException(e, "Main-thread queue action");
        } catch (...) {
            Debug::LogException("unknown exception", "Main-thread queue action");
        }
        // Frees what the action captured before the next one runs.
        action = nullptr;
    }
}

void MainThread::Clear() {
    Queue& q = TheQueue();
    // Destroyed outside the lock, and again until nothing is left: an unwinding task may post.
    while (q.pending.load(std::memory_order_acquire)) {
        std::vector<std::function<void()>> dropped;
        std::lock_guard lock(q.mutex);
        dropped.swap(q.actions);
        q.pending.store(false, std::memory_order_release);
    }
}

void MainThread::Shutdown() {
    Queue& q = TheQueue();
    {
        std::lock_guard lock(q.mutex);
        // Set before Clear, so tasks that unwind there cannot refill the queue.
        q.refusing = true;
    }
    Clear();
}

} // namespace engine
