#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/FunctionRef.h"

namespace engine {

class Engine;
class GameObject;
class Component;

// The life cycle of objects and components:
// 1. A builder first creates its objects, adds components and sets fields; only when the outermost
//    builder returns does the activation pass run. Outside a builder, AddComponent on an active
//    object runs Awake and (if enabled) OnEnable before it returns.
// 2. The activation pass goes object by object in hierarchy order: for each component Awake, then
//    OnEnable if enabled; the object's state is checked again before every call, so an object that
//    an earlier hook deactivated gets no OnEnable and its remaining Awakes wait for its activation.
// 3. Start runs once per component in step 3 of the first frame in which it is active and enabled,
//    in creation order (components that became eligible during step 3 wait for the next frame).
// 4. SetActive / SetParent update activeInHierarchy for the whole subtree, then run OnEnable or
//    OnDisable in hierarchy order; deactivation also stops the object's routines.
// 5. Update and LateUpdate run for enabled components of active objects, in creation order; one
//    activated or enabled during step 6 gets its first Update in the next frame. The per-frame
//    lists hold only enabled components of active objects, and those hidden or disabled since the
//    last pass (skipped, and taken off by it).
// 6. Destroy is deferred to the end of the frame; then OnDisable (if enabled) and OnDestroy run for
//    components whose Awake ran.
// 7. An exception from a hook is logged with the hook, component type and object name, and the rest
//    of the step runs on.
class LifeCycle {
public:
    explicit LifeCycle(Engine& engine) : engine(engine) {}

    void BeginBuild() { ++buildDepth; }
    // Runs the activation pass over what was built once the outermost builder has returned.
    void EndBuild();
    bool building() const { return buildDepth > 0; }

    void OnObjectCreated(GameObject* object);
    void OnComponentAdded(Component* component);
    // Recomputes activeInHierarchy of the object's subtree after its own flag or parent changed.
    void RefreshActive(GameObject* object);
    void SetEnabled(Component* component, bool enabled);

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();

    void QueueDestroy(GameObject* object, double dueTime = -1.0);
    void QueueDestroy(Component* component);
    // Frame step 12: the destroys requested this frame (and delayed ones that are due).
    void ProcessDestroys();
    // Destroys at once: OnDisable and OnDestroy, then every Ref reads empty.
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);
    // Counts every component added to an object or leaving its slot (destroyed, or gone with its
    // object), so a step that noted what its calls reach can tell whether that may have changed.
    std::uint64_t componentChanges() const { return componentChangeCount; }
    // End of frame: drops destroyed components from the lists and frees their memory.
    void FinishFrame();

    // Calls `hook` on every enabled component of active objects, in search order, over a snapshot.
    void Broadcast(const char* hookName, FunctionRef<void(Component&)> hook);
    // Runs one hook with the engine's exception rule.
    static void Call(Component* component, const char* hookName, FunctionRef<void(Component&)> hook);
    static void LogHookException(const Component* component, const char* hookName, const char* what);
    // The same for the exception being handled; called from inside a catch block.
    static void LogCaughtHookException(const Component* component, const char* hookName);

private:
    struct DestroyRequest {
        std::uint32_t slot;
        std::uint32_t id;
        int componentSlot;
        double dueTime;
    };

    // The components that take one per-frame hook: only those enabled on active objects, in the
    // order they were added, so a pass reads a hidden pooled object at most once. One that is
    // disabled or hidden stays in place, skipped as not ready, until it comes back or a pass meets
    // it and leaves a vacancy (a component never ready) in its place; one destroyed leaves its
    // vacancy at once (at the end of the pass, during one), found by its added order. A vacancy
    // costs a pass one read of itself; the vacancies are dropped once they are three times the
    // other members. An enable adds to `joining`, taken in at the start of the next pass: each
    // joiner takes its place back or goes at the back, and only one that has no place left is
    // merged in, so showing and hiding an object costs no walk of the list. One enabled during a
    // pass that was added after the component whose late update runs (and before the pass began)
    // also waits in `midPass`, a heap, and takes its turn in this pass, as in a walk over every
    // component.
    struct FrameList {
        std::vector<Component*> members;
        std::vector<std::uint64_t> orders; // each member's or vacancy's added order, so searching reads no component
        std::size_t vacant = 0;
        // May hold members and repeats (a component enabled twice); the merge drops them. Holds too
        // those enabled whose Start has not run yet, until it has.
        std::vector<Component*> joining;
        std::vector<Component*> merging; // joiners with no place in the list, kept so that nothing is allocated
        // Those destroyed during the list's own pass: the pass may still read them (and skip them, as
        // not ready), so their places are vacated when it ends.
        std::vector<Component*> dropping;
        std::vector<Component*> midPass;
        bool passing = false;
        const Component* running = nullptr; // the component whose hook runs
        std::uint64_t limit = 0;            // components added from here on wait for the next pass
    };

    // Update or LateUpdate for the enabled, started components of the list whose first frame has come.
    // IsUpdate marks the update pass, which nothing joins mid-pass (a pointer to a virtual member
    // cannot be compared at compile time, so the pass says which it is).
    template <void (Component::*Hook)(), bool IsUpdate>
    void RunFrameHook(FrameList& list, const char* hookName, std::uint32_t frame);
    // One component's hook in the late pass, which notes the component for the joins its hook
    // causes. A member of the list has started (Settle admits no other), so only one joining
    // mid-pass is checked.
    template <void (Component::*Hook)(), bool Member>
    static void RunFrameHookOn(FrameList& list, Component*& member, const char* hookName, std::uint32_t frame);
    // A member met by a pass that has left (not ready) gives its place to a vacancy.
    static void VacateIfLeft(Component*& member, std::size_t& vacant);
    // The components of `midPass` added before `before` (all of them when it is null).
    template <void (Component::*Hook)()>
    static void RunMidPass(FrameList& list, const Component* before, const char* hookName, std::uint32_t frame);
    // The start of a pass: joiners taken in, in the order they were added; a joiner whose Start has
    // not run yet stays in `joining` for a later pass.
    static void Settle(FrameList& list);
    static void Join(FrameList& list, Component* component);
    static void Drop(FrameList& list, Component* component);
    static void Vacate(FrameList& list, Component* component);
    // The end of a pass: the places of those destroyed during it are vacated.
    static void EndPass(FrameList& list);
    // The place of the component's added order in the list (the list's size when it is past the end).
    static std::size_t PlaceOf(const FrameList& list, const Component* component);
    static bool IsMember(const FrameList& list, const Component* component);
    // Takes a destroyed component off the per-frame lists, whose memory it is about to leave.
    void DropFromLists(Component* component);
    void ActivatePass(const std::vector<GameObject*>& objects);
    void DeactivatePass(const std::vector<GameObject*>& objects);
    void DeliverEnable(Component* component);
    void QueueStart(Component* component);
    // Heap order of the start pass: the component added first on top.
    static bool AddedLater(const Component* a, const Component* b);
    void DeliverDisable(Component* component);
    void MarkDestroyed(GameObject* object);

    Engine& engine;
    FrameList updateList;
    FrameList lateUpdateList;
    // The components that an enable reached before their Start, in no order; a component that was
    // never enabled (such as a pooled object never shown) is in no list, so the start pass costs
    // only what it starts.
    std::vector<Component*> startQueue;
    // The start pass's queue, a heap in the order the components were added; while it runs, an
    // enable that reaches a component added after the one starting (and before the pass began)
    // joins it, so that it starts in this pass as it would in a walk over every pending component.
    std::vector<Component*> starting;
    std::uint64_t nextAddedOrder = 0;
    std::uint64_t componentChangeCount = 0;
    std::uint64_t startingOrder = 0; // of the component whose Start runs
    std::uint64_t startingLimit = 0; // components added from here on wait for the next pass
    bool startPass = false;
    std::vector<GameObject*> built;
    std::vector<DestroyRequest> destroyQueue;
    std::vector<DestroyRequest> delayedDestroys;
    // The objects whose activity a SetActive or SetParent changed, one list per nesting level (a
    // hook may change activity again), kept so that showing and hiding pooled objects allocates
    // nothing once warm. A deque, so that a deeper level never moves a shallower one's list.
    std::deque<std::vector<GameObject*>> activityChanges;
    std::size_t activityDepth = 0;
    int buildDepth = 0;
    bool listsDirty = false;
};

} // namespace engine
