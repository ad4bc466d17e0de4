/*
 * Connects an engine's lifetime to the process-wide main-thread queue, from claiming the thread to
 * reopening the queue on destruction.
 */
#include "engine/tasks/TaskModule.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tasks/FrameWaits.h"
#include "engine/tasks/MainThread.h"

namespace engine {

TaskModule::TaskModule() { MainThread::ClaimCurrentThread(); }

TaskModule::~TaskModule() { MainThread::Open(); }

void TaskModule::OnMainThreadQueue() {
    // Waits come first, so what their completion posts still runs in this frame's drain.
    FrameWaits::Advance(Time::frameCount(), Time::deltaTime());
    MainThread::Drain();
}

void TaskModule::OnShutdown() {
    FrameWaits::Clear();
    MainThread::Shutdown();
}

namespace detail {
void EnsureTaskModule() {
    if (!MainThread::IsMainThread()) return;
    Engine* engine = Engine::CurrentOrNull();
    // After quitting no module is made, since its constructor would reopen the queue.
    if (engine && !engine->FindModule<TaskModule>() && !engine->hasQuit()) engine->Module<TaskModule>();
}
} // namespace detail

} // namespace engine
