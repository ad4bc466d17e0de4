#pragma once

namespace engine {

// A subsystem outside the core (physics, UI events, network, animators, layouts, rendering, input,
// audio). Engine::Module<M>() creates it on first use; from then on the engine calls its step hooks
// every frame, modules in creation order.
class EngineModule {
public:
    virtual ~EngineModule() = default;

    virtual void OnInput() {}           // step 2
    virtual void OnPhysics() {}         // step 4
    virtual void OnUIEvents() {}        // step 5
    virtual void OnNetwork() {}         // step 8, first
    virtual void OnMainThreadQueue() {} // step 8, after the network
    virtual void OnAnimate() {}         // step 9, after LateUpdate
    virtual void OnLayout() {}          // step 10
    virtual void OnRender() {}          // step 10, after the layouts
    virtual void OnShutdown() {}        // the quit sequence, or the engine's destruction
};

} // namespace engine
