#pragma once

#include "engine/tasks/MainThread.h"

#include <chrono>
#include <thread>

namespace engine::test {

// Runs main-thread drains until `done` holds (work on workers finishes in its own time).
template <class Pred>
bool DrainUntil(Pred done) {
    for (int i = 0; i < 10000 && !done(); ++i) {
        MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    MainThread::Drain();
    return done();
}

} // namespace engine::test
