#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"

namespace engine {

class ObjectRegistry;
class LifeCycle;
class RoutineScheduler;
class SceneSystem;
struct TimeState;

// The step of the frame the engine is in (numbered as the frame's steps).
enum class FrameStep {
    Idle = 0,
    Time = 1,
    Input = 2,
    Start = 3,
    Physics = 4,
    UIEvents = 5,
    Update = 6,
    Routines = 7,
    Network = 8,
    LateUpdate = 9,
    Render = 10,
    EndOfFrame = 11,
    Cleanup = 12,
};

// One engine per world: objects, scenes, time, routines and modules. The last engine constructed is
// current; when it is destroyed the newest remaining one (other than the default) is current
// again. Current() makes a fresh default engine when there is none.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Inline, as every clock read and service look-up of a frame goes through it.
    static Engine& Current() {
        if (Engine* engine = current.load(std::memory_order_acquire)) [[likely]]
            return *engine;
        return MakeDefault();
    }
    static Engine* CurrentOrNull() { return current.load(std::memory_order_acquire); }

    // Runs one frame. Does nothing once the quit sequence has run.
    void Tick();

    // The module of type M, created on first use.
    template <class M> M& Module() {
        std::size_t id = ModuleId<M>();
        if (id < moduleById.size() && moduleById[id]) return *static_cast<M*>(moduleById[id]);
        return static_cast<M&>(AddModule(id, std::make_unique<M>()));
    }
    // The module of type M when it exists.
    template <class M> M* FindModule() const {
        std::size_t id = ModuleId<M>();
        return id < moduleById.size() ? static_cast<M*>(moduleById[id]) : nullptr;
    }

    // The headless frame step (unscaledDeltaTime), 1/60 s unless set.
    void SetFixedStep(float seconds) { fixedStep = seconds; }
    float GetFixedStep() const { return fixedStep; }
    // A backend with a real clock gives its monotonic seconds; each frame's step is the difference.
    void SetRealtimeSource(std::function<double()> source);

    // The backend or a test pauses or resumes the app; OnApplicationPause is raised in step 2.
    void SetPaused(bool paused) { pauseRequested = paused; }
    bool isPaused() const { return paused; }

    // Finishes the current frame, then runs the quit sequence.
    void Quit() { quitRequested = true; }
    bool isQuitRequested() const { return quitRequested; }
    bool hasQuit() const { return quit; }

    FrameStep step() const { return currentStep; }

    ObjectRegistry& objects() { return *objectRegistry; }
    // Null while the engine tears its objects down.
    ObjectRegistry* objectsOrNull() { return objectRegistry.get(); }
    LifeCycle& lifeCycle() { return *lifeCycleState; }
    RoutineScheduler& routines() { return *routineScheduler; }
    SceneSystem& scenes() { return *sceneSystem; }
    TimeState& time() { return *timeState; }

private:
    template <class M> static std::size_t ModuleId() {
        static const std::size_t id = NextModuleId();
        return id;
    }
    static std::size_t NextModuleId();
    // Makes `engine` (or none) current, with its table of live objects for handles.
    static void MakeCurrent(Engine* engine);
    // A fresh default engine, made current, for a Current() with none.
    static Engine& MakeDefault();
    EngineModule& AddModule(std::size_t id, std::unique_ptr<EngineModule> module);
    void ForEachModule(void (EngineModule::*hook)(), const char* name);
    void AdvanceTime();
    void RaisePause();
    void RunQuitSequence();
    void Shutdown();

    static std::atomic<Engine*> current;

    std::unique_ptr<TimeState> timeState;
    std::unique_ptr<ObjectRegistry> objectRegistry;
    std::unique_ptr<SceneSystem> sceneSystem;
    std::unique_ptr<LifeCycle> lifeCycleState;
    std::unique_ptr<RoutineScheduler> routineScheduler;
    std::vector<std::unique_ptr<EngineModule>> modules;
    std::vector<EngineModule*> moduleById;
    std::function<double()> realtimeSource;
    double lastRealtime = 0.0;
    float fixedStep = 1.0f / 60.0f;
    FrameStep currentStep = FrameStep::Idle;
    bool pauseRequested = false;
    bool paused = false;
    bool quitRequested = false;
    bool quit = false;
    bool shutDown = false;
};

} // namespace engine
