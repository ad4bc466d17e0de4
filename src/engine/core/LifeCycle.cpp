#include "engine/core/LifeCycle.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Prefetch.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

namespace engine {
namespace {

// How many places ahead the update pass asks for a member's first lines.
constexpr std::size_t UpdatePrefetchAhead = 8;

// What a frame list holds in the place of a member that has left: a component that is never ready,
// so a pass skips it with the test it makes of every member.
Component vacancy;

void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (Transform* child : object->transform()->children())
        CollectSubtree(child->gameObject(), out);
}

} // namespace

void LifeCycle::LogHookException(const Component* component, const char* hookName, const char* what) {
    std::string context = std::string(hookName) + " of " + TypeName(typeid(*component));
    if (component->gameObject()) context += " on '" + component->gameObject()->name + "'";
    Debug::LogException(what, context);
}

void LifeCycle::LogCaughtHookException(const Component* component, const char* hookName) {
    try {
        throw;
    } catch (const std::exception& e) {
        LogHookException(component, hookName, e.what());
    } catch (...) {
        LogHookException(component, hookName, "unknown exception");
    }
}

void LifeCycle::Call(Component* component, const char* hookName, FunctionRef<void(Component&)> hook) {
    try {
        hook(*component);
    } catch (...) {
        LogCaughtHookException(component, hookName);
    }
}

void LifeCycle::OnObjectCreated(GameObject* object) {
    if (buildDepth == 0) return;
    object->building_ = true;
    built.push_back(object);
}

void LifeCycle::EndBuild() {
    if (--buildDepth > 0) return;
    std::vector<GameObject*> created;
    created.swap(built);
    // Hierarchy order: each built subtree from its top, subtrees in creation order.
    std::vector<GameObject*> ordered;
    for (GameObject* object : created) {
        if (object->destroyed_ || !object->building_) continue;
        GameObject* parent = object->ParentObject();
        if (parent && parent->building_) continue;
        std::vector<GameObject*> subtree;
        CollectSubtree(object, subtree);
        for (GameObject* o : subtree) {
            if (o->building_) ordered.push_back(o);
        }
    }
    for (GameObject* o : ordered)
        o->building_ = false;
    ActivatePass(ordered);
}

void LifeCycle::OnComponentAdded(Component* component) {
    ++componentChangeCount;
    component->addedOrder_ = nextAddedOrder++;
    GameObject* object = component->gameObject_;
    if (object->building_ || !object->activeInHierarchy_) return;
    component->awoken_ = true;
    Call(component, "Awake", [](Component& c) { c.Awake(); });
    if (object->activeInHierarchy_ && component->enabled_ && !component->isActiveAndEnabled() &&
        !component->destroyed_) {
        DeliverEnable(component);
    }
}

void LifeCycle::DeliverEnable(Component* component) {
    // One enabled during the update step takes its first Update in the next frame.
    const std::uint32_t frame = engine.time().frameCount;
    component->readyFrame_ = engine.step() == FrameStep::Update ? std::min(frame + 1, Component::NotReady - 1) : 0;
    if (!component->started_ && !component->startQueued_) QueueStart(component);
    if (component->hooks_.update) Join(updateList, component);
    if (component->hooks_.lateUpdate) Join(lateUpdateList, component);
    Call(component, "OnEnable", [](Component& c) { c.OnEnable(); });
}

void LifeCycle::DeliverDisable(Component* component) {
    // It stays in its lists, skipped as not ready, until a pass vacates its place or it comes back.
    component->readyFrame_ = Component::NotReady;
    Call(component, "OnDisable", [](Component& c) { c.OnDisable(); });
}

void LifeCycle::DropFromLists(Component* component) {
    component->readyFrame_ = Component::NotReady;
    if (component->hooks_.update) Drop(updateList, component);
    if (component->hooks_.lateUpdate) Drop(lateUpdateList, component);
}

void LifeCycle::ActivatePass(const std::vector<GameObject*>& objects) {
    for (GameObject* object : objects) {
        if (object->destroyed_ || object->building_) continue;
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            if (!object->activeInHierarchy_) break;
            Component* c = object->components_[i].get();
            if (!c || c->destroyed_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                Call(c, "Awake", [](Component& k) { k.Awake(); });
                if (!object->activeInHierarchy_) break;
            }
            if (c->enabled_ && !c->isActiveAndEnabled() && !c->destroyed_) DeliverEnable(c);
        }
    }
}

void LifeCycle::DeactivatePass(const std::vector<GameObject*>& objects) {
    for (GameObject* object : objects) {
        if (object->destroyed_ || object->building_) continue;
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            if (object->activeInHierarchy_) break;
            Component* c = object->components_[i].get();
            if (!c || c->destroyed_) continue;
            engine.routines().StopAll(c);
            if (c->isActiveAndEnabled()) DeliverDisable(c);
        }
    }
}

void LifeCycle::RefreshActive(GameObject* object) {
    GameObject* parent = object->ParentObject();
    bool now = object->activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (now == object->activeInHierarchy_) return;
    if (activityDepth == activityChanges.size()) activityChanges.emplace_back();
    std::vector<GameObject*>& changed = activityChanges[activityDepth];
    changed.clear();
    struct Level {
        std::size_t& depth;
        explicit Level(std::size_t& d) : depth(d) { ++depth; }
        ~Level() { --depth; }
    } level(activityDepth);
    // Descendants that are inactive themselves stay inactive whatever their ancestors do.
    auto collect = [&](auto& self, GameObject* o) -> void {
        o->activeInHierarchy_ = now;
        changed.push_back(o);
        for (Transform* child : o->transform()->children()) {
            if (child->gameObject()->activeSelf_) self(self, child->gameObject());
        }
    };
    collect(collect, object);
    if (now) {
        ActivatePass(changed);
    } else {
        DeactivatePass(changed);
    }
}

void LifeCycle::SetEnabled(Component* component, bool enabled) {
    if (component->enabled_ == enabled) return;
    component->enabled_ = enabled;
    GameObject* object = component->gameObject_;
    if (!object || object->building_ || component->destroyed_) return;
    if (enabled) {
        if (object->activeInHierarchy_ && component->awoken_ && !component->isActiveAndEnabled())
            DeliverEnable(component);
    } else if (component->isActiveAndEnabled()) {
        DeliverDisable(component);
    }
}

bool LifeCycle::AddedLater(const Component* a, const Component* b) {
    return a->addedOrder_ > b->addedOrder_;
}

void LifeCycle::QueueStart(Component* component) {
    component->startQueued_ = true;
    if (startPass && component->addedOrder_ > startingOrder && component->addedOrder_ < startingLimit) {
        starting.push_back(component);
        std::push_heap(starting.begin(), starting.end(), AddedLater);
    } else {
        startQueue.push_back(component);
    }
}

void LifeCycle::RunStarts() {
    if (startQueue.empty()) return;
    starting.swap(startQueue);
    std::make_heap(starting.begin(), starting.end(), AddedLater);
    startPass = true;
    startingLimit = nextAddedOrder;
    while (!starting.empty()) {
        std::pop_heap(starting.begin(), starting.end(), AddedLater);
        Component* c = starting.back();
        starting.pop_back();
        c->startQueued_ = false;
        // One disabled since its enable waits for its next enable, which queues it again.
        if (c->destroyed_ || !c->isActiveAndEnabled()) continue;
        startingOrder = c->addedOrder_;
        c->started_ = true;
        Call(c, "Start", [](Component& k) { k.Start(); });
    }
    startPass = false;
}

std::size_t LifeCycle::PlaceOf(const FrameList& list, const Component* component) {
    return static_cast<std::size_t>(std::lower_bound(list.orders.begin(), list.orders.end(), component->addedOrder_) -
                                    list.orders.begin());
}

bool LifeCycle::IsMember(const FrameList& list, const Component* component) {
    const std::size_t at = PlaceOf(list, component);
    return at < list.members.size() && list.members[at] == component;
}

void LifeCycle::Join(FrameList& list, Component* component) {
    list.joining.push_back(component);
    if (list.running && component->addedOrder_ > list.running->addedOrder_ && component->addedOrder_ < list.limit &&
        !IsMember(list, component) &&
        std::find(list.midPass.begin(), list.midPass.end(), component) == list.midPass.end()) {
        list.midPass.push_back(component);
        std::push_heap(list.midPass.begin(), list.midPass.end(), AddedLater);
    }
}

void LifeCycle::Drop(FrameList& list, Component* component) {
    if (list.passing) {
        list.dropping.push_back(component);
    } else {
        Vacate(list, component);
    }
}

void LifeCycle::Vacate(FrameList& list, Component* component) {
    const std::size_t at = PlaceOf(list, component);
    if (at == list.members.size() || list.members[at] != component) return;
    list.members[at] = &vacancy;
    ++list.vacant;
}

void LifeCycle::EndPass(FrameList& list) {
    list.passing = false;
    list.running = nullptr;
    for (Component* c : list.dropping)
        Vacate(list, c);
    list.dropping.clear();
}

void LifeCycle::Settle(FrameList& list) {
    std::vector<Component*>& members = list.members;
    std::vector<std::uint64_t>& orders = list.orders;
    std::vector<Component*>& joining = list.joining;
    if (!joining.empty()) {
        std::erase_if(joining, [](const Component* c) { return !c->isActiveAndEnabled(); });
        // Those whose Start has not run go to the back and wait; the pass then needs no check of it.
        auto waiting = std::partition(joining.begin(), joining.end(), [](const Component* c) { return c->started_; });
        std::sort(joining.begin(), waiting, [](const Component* a, const Component* b) { return AddedLater(b, a); });
        auto ready = std::unique(joining.begin(), waiting);
        // A joiner takes its vacancy back or, being newer than every member, goes at the back; a
        // member still listed stays. The others are merged in below.
        std::vector<Component*>& merging = list.merging;
        merging.clear();
        for (auto it = joining.begin(); it != ready; ++it) {
            Component* c = *it;
            const std::size_t at = orders.empty() || orders.back() < c->addedOrder_ ? members.size() : PlaceOf(list, c);
            if (at == members.size()) {
                members.push_back(c);
                orders.push_back(c->addedOrder_);
            } else if (orders[at] != c->addedOrder_) {
                merging.push_back(c);
            } else if (members[at] != c) {
                members[at] = c;
                --list.vacant;
            }
        }
        joining.erase(joining.begin(), waiting);
        // From the back into the grown list, in place.
        std::size_t kept = members.size();
        std::size_t joined = merging.size();
        members.resize(kept + joined);
        orders.resize(kept + joined);
        for (std::size_t at = kept + joined; joined > 0; --at) {
            if (kept > 0 && orders[kept - 1] > merging[joined - 1]->addedOrder_) {
                --kept;
                members[at - 1] = members[kept];
                orders[at - 1] = orders[kept];
            } else {
                --joined;
                members[at - 1] = merging[joined];
                orders[at - 1] = merging[joined]->addedOrder_;
            }
        }
    }
    // A vacancy keeps its place for a pooled component shown again (one whose place is gone must be
    // merged in, which moves the members after it), and costs a pass only a read of the vacancy;
    // the vacancies are dropped once they are three times the other members, so a pass walks at
    // most four times the members, and the walk that drops them is paid for by the leaves that made them.
    if (list.vacant > 3 * (members.size() - list.vacant)) {
        std::size_t kept = 0;
        for (std::size_t at = 0; at < members.size(); ++at) {
            if (members[at] == &vacancy) continue;
            members[kept] = members[at];
            orders[kept] = orders[at];
            ++kept;
        }
        members.resize(kept);
        orders.resize(kept);
        list.vacant = 0;
    }
}

void LifeCycle::VacateIfLeft(Component*& member, std::size_t& vacant) {
    // Read again here rather than kept from the pass's test: the pass's test then stays one compare
    // with memory, and only this rarer path pays for the second read.
    asm volatile("" ::: "memory");
    if (member->readyFrame_ != Component::NotReady || member == &vacancy) return;
    member = &vacancy;
    ++vacant;
}

template <void (Component::*Hook)(), bool Member>
[[gnu::always_inline]] inline void LifeCycle::RunFrameHookOn(FrameList& list, Component*& member, const char* hookName,
                                                             std::uint32_t frame) {
    Component* const c = member;
    if (c->readyFrame_ > frame) {
        if constexpr (Member) VacateIfLeft(member, list.vacant);
        return;
    }
    if constexpr (!Member) {
        if (!c->started_) return;
    }
    list.running = c;
    try {
        (c->*Hook)();
    } catch (...) {
        LogCaughtHookException(c, hookName);
    }
}

template <void (Component::*Hook)()>
void LifeCycle::RunMidPass(FrameList& list, const Component* before, const char* hookName, std::uint32_t frame) {
    std::vector<Component*>& midPass = list.midPass;
    while (!midPass.empty() && (!before || AddedLater(before, midPass.front()))) {
        std::pop_heap(midPass.begin(), midPass.end(), AddedLater);
        Component* joined = midPass.back();
        midPass.pop_back();
        RunFrameHookOn<Hook, false>(list, joined, hookName, frame);
    }
}

template <void (Component::*Hook)(), bool IsUpdate>
void LifeCycle::RunFrameHook(FrameList& frameList, const char* hookName, std::uint32_t frame) {
    Settle(frameList);
    frameList.passing = true;
    // What joins during the pass goes to `joining`, and what is destroyed to `dropping`, never to
    // the members, so they stay where they are.
    Component** const list = frameList.members.data();
    const std::size_t n = frameList.members.size();
    if constexpr (IsUpdate) {
        // One enabled during the update pass waits for the next frame (readyFrame_), so nothing
        // joins this pass and the loop is only the readiness test and the call. The handler finds
        // the component again by its place, so the loop keeps nothing else across the call.
        std::size_t& vacant = frameList.vacant;
        const auto run = [ list, hookName, frame, &vacant ](std::size_t i) __attribute__((always_inline)) {
            Component* c = list[i];
            if (c->readyFrame_ > frame) {
                VacateIfLeft(list[i], vacant);
                return;
            }
            try {
                (c->*Hook)();
            } catch (...) {
                LogCaughtHookException(list[i], hookName);
            }
        };
        // Four at a time: the loop's own count and test are then a small part of each call.
        const auto runFour = [&run](std::size_t i) __attribute__((always_inline)) {
            run(i);
            run(i + 1);
            run(i + 2);
            run(i + 3);
        };
        // The members lie apart in memory: while the list has more, the first two lines of the
        // members a few places on (the component's fields and its class's first ones, which a hook
        // reads first) are asked for ahead of their turn.
        std::size_t i = 0;
        for (; i + 4 + UpdatePrefetchAhead <= n; i += 4) {
            for (std::size_t k = 0; k < 4; ++k)
                PrefetchTwoLines(list[i + UpdatePrefetchAhead + k]);
            runFour(i);
        }
        for (; i + 4 <= n; i += 4)
            runFour(i);
        for (; i < n; ++i)
            run(i);
    } else {
        frameList.limit = nextAddedOrder;
        for (std::size_t i = 0; i < n; ++i) {
            if (!frameList.midPass.empty()) [[unlikely]]
                RunMidPass<Hook>(frameList, list[i], hookName, frame);
            RunFrameHookOn<Hook, true>(frameList, list[i], hookName, frame);
        }
        RunMidPass<Hook>(frameList, nullptr, hookName, frame);
    }
    EndPass(frameList);
}

void LifeCycle::RunUpdates() {
    RunFrameHook<&Component::Update, true>(updateList, "Update", engine.time().frameCount);
}

void LifeCycle::RunLateUpdates() {
    // A component enabled during Update gets its LateUpdate in the same frame.
    RunFrameHook<&Component::LateUpdate, false>(lateUpdateList, "LateUpdate", Component::NotReady - 1);
}

void LifeCycle::QueueDestroy(GameObject* object, double dueTime) {
    if (!object || object->destroyed_ || object->destroyPending_) return;
    DestroyRequest request{object->slot_, object->id_, -1, dueTime};
    if (dueTime >= 0.0) {
        delayedDestroys.push_back(request);
        return;
    }
    object->destroyPending_ = true;
    destroyQueue.push_back(request);
}

void LifeCycle::QueueDestroy(Component* component) {
    if (!component || component->destroyed_ || component->destroyPending_ || !component->gameObject_) return;
    if (component == component->gameObject_->transform_) {
        Debug::LogError("The transform of '" + component->gameObject_->name +
                        "' cannot be destroyed; destroy the object");
        return;
    }
    component->destroyPending_ = true;
    destroyQueue.push_back({component->gameObject_->slot_, component->gameObject_->id_, component->slot_, -1.0});
}

void LifeCycle::ProcessDestroys() {
    double now = engine.time().time;
    std::size_t kept = 0;
    for (const DestroyRequest& request : delayedDestroys) {
        if (request.dueTime <= now) {
            destroyQueue.push_back(request);
        } else {
            delayedDestroys[kept++] = request;
        }
    }
    delayedDestroys.resize(kept);
    // OnDestroy hooks may destroy more; those run in this same pass.
    for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
        DestroyRequest request = destroyQueue[i];
        GameObject* object = engine.objects().Resolve(request.slot, request.id);
        if (!object) continue;
        if (request.componentSlot < 0) {
            DestroyNow(object);
        } else if (Component* c = object->ComponentAt(request.componentSlot)) {
            DestroyNow(c);
        }
    }
    destroyQueue.clear();
}

void LifeCycle::DestroyNow(GameObject* object) {
    if (!object || object->destroyed_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree)
        o->destroyPending_ = true;
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!c || c->destroyed_) continue;
            engine.routines().StopAll(c);
            if (c->isActiveAndEnabled()) DeliverDisable(c);
        }
    }
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!c || c->destroyed_ || !c->awoken_) continue;
            c->destroyPending_ = true;
            Call(c, "OnDestroy", [](Component& k) { k.OnDestroy(); });
        }
    }
    if (object->destroyed_) return;
    object->transform_->Detach();
    // Collected again: the hooks above may have added children, which go with their parent.
    subtree.clear();
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree)
        MarkDestroyed(o);
    listsDirty = true;
}

void LifeCycle::MarkDestroyed(GameObject* object) {
    ++componentChangeCount;
    object->destroyed_ = true;
    object->activeInHierarchy_ = false;
    for (auto& c : object->components_) {
        if (!c) continue;
        engine.routines().StopAll(c.get());
        c->destroyed_ = true;
        DropFromLists(c.get());
    }
    object->scene_ = nullptr;
    engine.objects().Release(object);
}

void LifeCycle::DestroyNow(Component* component) {
    if (!component || component->destroyed_) return;
    GameObject* object = component->gameObject_;
    component->destroyPending_ = true;
    engine.routines().StopAll(component);
    if (component->isActiveAndEnabled()) DeliverDisable(component);
    if (component->awoken_) Call(component, "OnDestroy", [](Component& c) { c.OnDestroy(); });
    if (component->destroyed_) return;
    component->destroyed_ = true;
    DropFromLists(component);
    object->DropTriggerSlot(component->slot_);
    ++componentChangeCount;
    engine.objects().Bury(std::move(object->components_[component->slot_]));
    listsDirty = true;
}

void LifeCycle::FinishFrame() {
    if (listsDirty) {
        auto destroyed = [](const Component* c) { return c->destroyed_; };
        // A destroyed member left its lists when it was marked; a joiner may still be listed.
        for (FrameList* list : {&updateList, &lateUpdateList})
            std::erase_if(list->joining, destroyed);
        std::erase_if(startQueue, destroyed);
        listsDirty = false;
    }
    engine.objects().EmptyGraveyard();
}

void LifeCycle::Broadcast(const char* hookName, FunctionRef<void(Component&)> hook) {
    std::vector<Component*> targets;
    VisitAllObjects(false, [&](GameObject& o) {
        for (auto& c : o.components_) {
            if (c && c->isActiveAndEnabled() && c.get() != o.transform_) targets.push_back(c.get());
        }
        return true;
    });
    for (Component* c : targets) {
        if (c->isActiveAndEnabled() && !c->destroyed_) Call(c, hookName, hook);
    }
}

} // namespace engine
