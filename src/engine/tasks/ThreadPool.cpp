/*
 * Runs posted work on a fixed set of threads that share one first-in, first-out queue. Post
 * appends under the mutex and wakes one worker, which takes the front item, runs it unlocked and
 * logs what it throws, so the thread survives. The pool is built on first use and joins its
 * workers when static objects are destroyed.
 */
#include "engine/tasks/ThreadPool.h"

#include "engine/core/Debug.h"
#include "engine/tasks/TaskModule.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

thread_local bool isWorker = false;

class Pool {
public:
    Pool() {
        // hardware_concurrency may return 0 when the count is unknown, which gives 2 workers; 16
        // gives 8.
        int count = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 8);
        for (int i = 0; i < count; ++i) workers.emplace_back([this] { Work(); });
    }

    ~Pool() {
        std::deque<std::function<void()>> dropped;
        {
            std::lock_guard lock(mutex);
            stopping = true;
            // Queued work is moved out, so its captures are destroyed after the mutex is released
            // and the workers have ended.
            dropped.swap(queue);
        }
        wake.notify_all();
        for (auto& worker : workers) worker.join();
    }

    void Post(std::function<void()> work) {
        {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(work));
        }
        wake.notify_one();
    }

    int Count() const { return static_cast<int>(workers.size()); }

    int Busy() {
        std::lock_guard lock(mutex);
        return static_cast<int>(queue.size()) + running;
    }

private:
    void Work() {
        isWorker = true;
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !queue.empty(); });
                // Checked before the queue, so a stopping worker leaves without taking more work.
                if (stopping) return;
                work = std::move(queue.front());
                queue.pop_front();
                // Counted under the lock that removed the item, so Busy never misses it between
                // queue and run.
                ++running;
            }
            try {
                work();
            } catch (const std::exception& e) {
                Debug::LogException(e, "Thread pool work");
            } catch (...) {
                Debug::LogException("unknown exception", "Thread pool work");
            }
            // Captures are freed before running goes down, so they are gone when Busy reads 0.
            work = nullptr;
            std::lock_guard lock(mutex);
            --running;
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    bool stopping = false;
    int running = 0;
    std::vector<std::thread> workers;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

} // namespace

void ThreadPool::Post(std::function<void()> work) {
    // Work handed over by the main thread may post back to it, so its engine must drain the queue.
    detail::EnsureTaskModule();
    ThePool().Post(std::move(work));
}

bool ThreadPool::IsWorkerThread() { return isWorker; }

int ThreadPool::WorkerCount() { return ThePool().Count(); }
int ThreadPool::Busy() { return ThePool().Busy(); }

} // namespace engine
