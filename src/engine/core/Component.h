#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class LifeCycle;
class ObjectRegistry;
class RoutineScheduler;

// A behaviour attached to a game object. The engine calls the hooks (life cycle rules in
// LifeCycle.h); override the ones you need. Hooks are public so the engine can tell which ones a
// component overrides; a component's copy constructor is what Instantiate uses to copy it.
class Component {
public:
    Component() = default;
    // Copies the enabled flag only; the copy starts its own life cycle.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    GameObject* gameObject() const { return gameObject_; }
    // The object's transform: kept here, as it is fixed for the object's life, so that reading it
    // touches only the component.
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    // Runs OnEnable/OnDisable at once when the object is active. Disabling does not stop routines.
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object active in the hierarchy (OnEnable delivered, OnDisable not yet).
    bool isActiveAndEnabled() const { return readyFrame_ != NotReady; }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Runs the routine synchronously to its first suspension. On an inactive object it logs an
    // error, runs nothing and returns an empty handle.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // The component's slot on its object (stable for its lifetime).
    int slot() const { return slot_; }

    // Which of the per-frame and trigger hooks its class declares; the engine calls only those.
    struct DeclaredHooks {
        bool update = false;
        bool lateUpdate = false;
        bool triggerEnter = false;
        bool triggerStay = false;
        bool triggerExit = false;
    };
    const DeclaredHooks& declaredHooks() const { return hooks_; }

private:
    friend class GameObject;
    friend class LifeCycle;
    friend class ObjectRegistry;
    friend class RoutineScheduler;
    friend class Engine;
    friend class ObjectFactory;

    using CloneFunction = std::unique_ptr<Component> (*)(const Component&);

    // readyFrame_ while no OnEnable is delivered (disabled, inactive, not awake or destroyed).
    static constexpr std::uint32_t NotReady = UINT32_MAX;

    // The one word the per-frame passes test: NotReady, or the first frame whose Update the
    // component takes (later than the current one when it was enabled during the update step).
    // First of the fields, so that it shares a cache line with the pointer the hook's call reads.
    // With the vtable pointer the fields fill 64 bytes (a transform's second line starts after them).
    std::uint32_t readyFrame_ = NotReady;
    int slot_ = -1;
    GameObject* gameObject_ = nullptr;
    // Set with gameObject_ when the component joins its object; a copy starts without both.
    Transform* transform_ = nullptr;
    CloneFunction clone_ = nullptr;
    std::uint64_t addedOrder_ = 0; // when it was added among the engine's components: the order of Starts
    int routineCount_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false; // waiting in the start queue
    bool destroyPending_ = false;
    bool destroyed_ = false;
    DeclaredHooks hooks_;
};

} // namespace engine

#include "engine/core/GameObject.h"
