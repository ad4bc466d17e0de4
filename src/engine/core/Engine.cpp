/*
 * Runs a world's frames and keeps track of which engine is current. Tick moves the clock first,
 * then works through module hooks, component callbacks and routines in a fixed order, and leaves
 * destruction, scene changes and quitting to the end of the frame. Pause and quit requests are
 * only flags until Tick reaches the place that acts on them. Construction enters the engine in a
 * process-wide list and makes it current; destruction takes its parts down in a set order and
 * hands over to another engine in that list.
 */
#include "engine/core/Engine.h"

#include <exception>
#include <mutex>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Time.h"

namespace engine {

std::atomic<Engine*> Engine::current{nullptr};

namespace {

// A function-local static, so the holder exists by the first use whatever the order of static
// initialisation.
std::unique_ptr<Engine>& DefaultEngine() {
    static std::unique_ptr<Engine> engine;
    return engine;
}

// Engines made by their owners (not the default one), oldest first: when the current one goes,
// the newest remaining becomes current again, so a world made inside another hands back to it.
struct LiveEngines {
    std::mutex mutex;
    std::vector<Engine*> engines;
};

// Never destroyed: the default engine may be destroyed after other statics at exit.
LiveEngines& Live() {
    static LiveEngines* live = new LiveEngines;
    return *live;
}

} // namespace

Engine::Engine()
    : timeState(std::make_unique<TimeState>()), objectRegistry(std::make_unique<ObjectRegistry>()),
      sceneSystem(std::make_unique<SceneSystem>(*this)), lifeCycleState(std::make_unique<LifeCycle>(*this)),
      routineScheduler(std::make_unique<RoutineScheduler>(*this)) {
    // One lock covers both the list and the switch, so engines built on two threads cannot leave
    // the list's last entry and `current` disagreeing. The default engine is listed too, as it
    // runs this same constructor.
    std::lock_guard lock(Live().mutex);
    Live().engines.push_back(this);
    MakeCurrent(this);
}

// The table is stored before the pointer: a thread that acquires the new engine from `current`
// then finds its table already in place.
void Engine::MakeCurrent(Engine* engine) {
    ObjectRegistry* registry = engine ? engine->objectsOrNull() : nullptr;
    detail::liveObjects.store(registry ? &registry->table() : &detail::noObjects, std::memory_order_release);
    current.store(engine, std::memory_order_release);
}

Engine::~Engine() {
    // The shutdown hooks run while every part of the engine still exists.
    Shutdown();
    // Routines first (their frames may hold Refs), then the objects without hooks, then the modules
    // (component destructors may still look a module up).
    routineScheduler.reset();
    lifeCycleState.reset();
    sceneSystem.reset();
    // Handles read empty while the objects go, as once they are gone.
    if (current.load(std::memory_order_acquire) == this) {
        // Only the current engine does this, since the published table otherwise belongs to
        // another world whose handles must keep working.
        detail::liveObjects.store(&detail::noObjects, std::memory_order_release);
    }
    objectRegistry.reset();
    // Newest first, so a module made by a later one's needs is still there when that later one
    // goes.
    for (auto it = modules.rbegin(); it != modules.rend(); ++it)
        it->reset();
    std::lock_guard lock(Live().mutex);
    std::vector<Engine*>& live = Live().engines;
    std::erase(live, this);
    if (current.load(std::memory_order_acquire) == this) {
        // With A, B and C listed and C current, destroying C picks B, the last entry left that is
        // not the default. If only the default remains, `next` stays null and the following
        // Current() builds a fresh default.
        Engine* next = nullptr;
        for (Engine* e : live) {
            if (e != DefaultEngine().get()) next = e;
        }
        MakeCurrent(next);
    }
}

Engine& Engine::MakeDefault() {
    // The old default goes before its successor is built, so two never exist at once.
    DefaultEngine().reset();
    DefaultEngine() = std::make_unique<Engine>();
    return *DefaultEngine();
}

// The counter is shared by all engines, so a module type has the same index in each of them.
// Relaxed order is enough because only the uniqueness of the number matters.
std::size_t Engine::NextModuleId() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

EngineModule& Engine::AddModule(std::size_t id, std::unique_ptr<EngineModule> module) {
    // An id can lie well past the end when other engines used other modules: id 5 with a size of 2
    // grows the table to 6, the gaps being null.
    if (moduleById.size() <= id) moduleById.resize(id + 1, nullptr);
    // A module's constructor may have asked for this very module; keep the first.
    if (moduleById[id]) return *moduleById[id];
    // This table only borrows; `modules` owns, and its creation order is the one that hooks and
    // teardown follow.
    moduleById[id] = module.get();
    modules.push_back(std::move(module));
    return *modules.back();
}

void Engine::ForEachModule(void (EngineModule::*hook)(), const char* name) {
    // By index with the size read again each time, because a hook may create a module and
    // reallocate the vector; the newcomer is then reached in the same pass. Catching inside the
    // loop lets the remaining modules run after one throws.
    for (std::size_t i = 0; i < modules.size(); ++i) {
        try {
            (modules[i].get()->*hook)();
        } catch (const std::exception& e) {
            Debug::LogException(e, std::string(name) + " of an engine module");
        } catch (...) {
            Debug::LogException("unknown exception", std::string(name) + " of an engine module");
        }
    }
}

void Engine::SetRealtimeSource(std::function<double()> source) {
    realtimeSource = std::move(source);
    // Taking the baseline here makes the first step the time since this call, not since the
    // clock's zero. An empty source returns to the fixed step.
    if (realtimeSource) lastRealtime = realtimeSource();
}

void Engine::AdvanceTime() {
    TimeState& t = *timeState;
    float step = fixedStep;
    double realtime = t.realtimeSinceStartup.load(std::memory_order_relaxed) + fixedStep;
    if (realtimeSource) {
        double now = realtimeSource();
        // Subtracting as doubles before narrowing keeps small steps exact enough when the clock's
        // value is large.
        step = static_cast<float>(now - lastRealtime);
        realtime = t.realtimeSinceStartup.load(std::memory_order_relaxed) + (now - lastRealtime);
        lastRealtime = now;
    }
    t.unscaledDeltaTime = step;
    // The cap comes before the scale and touches only scaled time: a step of 0.5 with a maximum of
    // 0.1 and a scale of 2 gives a deltaTime of 0.2, while unscaledTime still grows by 0.5.
    t.deltaTime = (step < t.maximumDeltaTime ? step : t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += step;
    t.realtimeSinceStartup.store(realtime, std::memory_order_relaxed);
    ++t.frameCount;
}

void Engine::RaisePause() {
    // Only the state at this point counts, so a pause and a resume requested between two frames
    // cancel out without a callback.
    if (pauseRequested == paused) return;
    paused = pauseRequested;
    bool state = paused;
    lifeCycleState->Broadcast("OnApplicationPause", [state](Component& c) { c.OnApplicationPause(state); });
}

void Engine::Tick() {
    if (quit) return;
    currentStep = FrameStep::Time;
    AdvanceTime();
    currentStep = FrameStep::Input;
    ForEachModule(&EngineModule::OnInput, "OnInput");
    RaisePause();
    currentStep = FrameStep::Start;
    lifeCycleState->RunStarts();
    currentStep = FrameStep::Physics;
    ForEachModule(&EngineModule::OnPhysics, "OnPhysics");
    currentStep = FrameStep::UIEvents;
    ForEachModule(&EngineModule::OnUIEvents, "OnUIEvents");
    currentStep = FrameStep::Update;
    lifeCycleState->RunUpdates();
    currentStep = FrameStep::Routines;
    routineScheduler->ResumeWaiting();
    currentStep = FrameStep::Network;
    ForEachModule(&EngineModule::OnNetwork, "OnNetwork");
    // Still within the Network step: the queue runs after every module's OnNetwork, so it can take
    // up work queued there in the same frame.
    ForEachModule(&EngineModule::OnMainThreadQueue, "OnMainThreadQueue");
    currentStep = FrameStep::LateUpdate;
    lifeCycleState->RunLateUpdates();
    ForEachModule(&EngineModule::OnAnimate, "OnAnimate");
    currentStep = FrameStep::Render;
    ForEachModule(&EngineModule::OnLayout, "OnLayout");
    ForEachModule(&EngineModule::OnRender, "OnRender");
    currentStep = FrameStep::EndOfFrame;
    routineScheduler->ResumeEndOfFrame();
    currentStep = FrameStep::Cleanup;
    lifeCycleState->ProcessDestroys();
    sceneSystem->Advance();
    // Checked after the cleanup, so a Quit() from any earlier hook lets the whole frame complete
    // first.
    if (quitRequested) RunQuitSequence();
    lifeCycleState->FinishFrame();
    currentStep = FrameStep::Idle;
}

void Engine::RunQuitSequence() {
    // The components hear of the quit while they still exist, and the modules shut down only after
    // the objects have been told to go.
    lifeCycleState->Broadcast("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
    sceneSystem->DestroyEverything();
    Shutdown();
    quit = true;
}

void Engine::Shutdown() {
    if (shutDown) return;
    // Set before the hooks, so a nested call returns at once and the destructor does not repeat
    // them after a quit.
    shutDown = true;
    ForEachModule(&EngineModule::OnShutdown, "OnShutdown");
}

} // namespace engine
