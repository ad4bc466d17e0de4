/*
 * Dispatches named events to handlers kept in one shared registry, keyed by the notifier's address
 * and then by event name. Methods marked on the notifier itself are collected by SubscribeBySelf,
 * which Notify runs first; methods marked on another object are linked by SubscribeByAttribute. A
 * handler whose own object has gone stays stored but is skipped. The registry takes no lock, so
 * calls must not overlap between threads.
 */
#include "Runtime/EventNotifyer/EventNotifyer.h"

#include "Runtime/EventNotifyer/IEventNotifyObject.h"
#include "engine/core/TypeName.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace KesUtil::EventNotifyer {

namespace {

// The handlers of one notifier and name, in registration order: they make one combined action.
using Actions = std::vector<std::function<void()>>;

// cachedSelfObjects remembers whose own marked methods were already collected; without it every
// Notify would add them again.
struct Registry {
    std::map<const IEventNotifyObject*, std::map<std::string, Actions>> actionsCache;
    std::vector<const IEventNotifyObject*> cachedSelfObjects;
};

Registry& State() {
    static Registry registry;
    return registry;
}

constexpr const char* NullTarget = "[EventNotifyer] target object is null, check to set object on editor";

bool IsCollected(const IEventNotifyObject* object) {
    const auto& collected = State().cachedSelfObjects;
    return std::find(collected.begin(), collected.end(), object) != collected.end();
}

} // namespace

// The registry keys are raw addresses, so they must go with the object; otherwise a new object at
// the same address would inherit the old handlers.
IEventNotifyObject::~IEventNotifyObject() {
    EventNotifyer::ClearSubscription(this);
}

// True means that handlers are registered under the name, even if each of them is skipped because
// its object has gone.
bool EventNotifyer::Notify(IEventNotifyObject* object, const std::string& eventName) {
    if (object == nullptr) throw std::invalid_argument("[EventNotifyer] the notifying object is null");
    SubscribeBySelf(object);
    const auto& cache = State().actionsCache;
    const auto names = cache.find(object);
    if (names == cache.end()) return false;
    const auto actions = names->second.find(eventName);
    if (actions == names->second.end()) return false;
    // A handler may register or clear while the action runs; the action runs as it was.
    const Actions combined = actions->second;
    for (const auto& action : combined)
        action();
    return true;
}

// If the second and third of three objects have handlers, allowMultipleCall runs both; without it
// the walk ends after the second.
bool EventNotifyer::Notify(const std::vector<IEventNotifyObject*>& objects, const std::string& eventName,
                           bool allowMultipleCall) {
    bool handled = false;
    for (IEventNotifyObject* object : objects) {
        if (!Notify(object, eventName)) continue;
        if (!allowMultipleCall) return true;
        handled = true;
    }
    return handled;
}

void EventNotifyer::SubscribeBySelf(IEventNotifyObject* object) {
    if (object == nullptr || IsCollected(object)) return;
    // Markers that name a target type are left to SubscribeByAttribute, which knows the notifier
    // they are meant for.
    for (MarkedEventMethod& method : object->MarkedEventMethods())
        for (const SubscribeEventAttribute& marker : method.markers)
            if (!marker.HasTargetType()) addActionInCache(object, marker.EventName(), *object, method.call);
    State().cachedSelfObjects.push_back(object);
}

// Duplicates are not checked: linking the same pair twice makes each matching method run twice per
// event. A pair with no matching marker raises, so a wrong target type shows up at once.
void EventNotifyer::SubscribeByAttribute(IEventNotifyObject* objectHavingNotifyer,
                                         IEventNotifyObject* objectHavingMethod) {
    if (objectHavingNotifyer == nullptr) throw std::invalid_argument(NullTarget);
    if (objectHavingMethod == nullptr)
        throw std::invalid_argument("[EventNotifyer] the object having the methods is null");
    bool added = false;
    for (MarkedEventMethod& method : objectHavingMethod->MarkedEventMethods()) {
        for (const SubscribeEventAttribute& marker : method.markers) {
            if (!marker.IsTargetType(*objectHavingNotifyer)) continue;
            addActionInCache(objectHavingNotifyer, marker.EventName(), *objectHavingMethod, method.call);
            added = true;
        }
    }
    if (!added) {
        throw std::runtime_error("[EventNotifyer] Do not added Event, check TargetType parameter\n Notifyer : " +
                                 engine::TypeName(typeid(*objectHavingNotifyer)) +
                                 "\nHaving Method :" + engine::TypeName(typeid(*objectHavingMethod)));
    }
}

// Dropping the collected mark as well lets a later Notify gather the object's own methods afresh.
// Handlers it supplies to other notifiers are not removed here.
void EventNotifyer::ClearSubscription(const IEventNotifyObject* object) {
    Registry& registry = State();
    registry.actionsCache.erase(object);
    std::erase(registry.cachedSelfObjects, object);
}

void EventNotifyer::addActionInCache(const IEventNotifyObject* object, const std::string& eventName,
                                     const IEventNotifyObject& holder, std::function<void()> action) {
    if (object == nullptr) throw std::invalid_argument(NullTarget);
    // The method's object may go before the notifier does; its handler is then skipped.
    std::weak_ptr<const void> alive = holder.LifeToken();
    State().actionsCache[object][eventName].push_back([alive = std::move(alive), action = std::move(action)] {
        if (!alive.expired()) action();
    });
}

} // namespace KesUtil::EventNotifyer
