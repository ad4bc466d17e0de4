#pragma once

#include <functional>
#include <string>
#include <vector>

namespace KesUtil::EventNotifyer {

class IEventNotifyObject;

// Dispatches named events to marked methods: a notifying object sends an event by name and the
// methods registered for that object and name run, in registration order, without arguments.
// An object's own marked methods (no target type) are collected on its first notification;
// methods of another object whose marker names a target type are registered explicitly against a
// notifier of that type. Registrations are process-wide and last until ClearSubscription (or the
// notifier's end). Main thread only.
class EventNotifyer {
public:
    // Runs the object's registered action for the name; true when there was one. An error raised
    // by a handler propagates.
    static bool Notify(IEventNotifyObject* object, const std::string& eventName);
    // Notifies the objects in order; without `allowMultipleCall` it stops at the first that
    // handled the event. True when any did.
    static bool Notify(const std::vector<IEventNotifyObject*>& objects, const std::string& eventName,
                       bool allowMultipleCall);
    // Collects the object's own marked methods, once per object.
    static void SubscribeBySelf(IEventNotifyObject* object);
    // Registers, under the notifier, the methods of `objectHavingMethod` whose marker's target type
    // the notifier is (or derives from). Registering the same pair twice makes them run twice.
    // Raises an error when nothing matched.
    static void SubscribeByAttribute(IEventNotifyObject* objectHavingNotifyer, IEventNotifyObject* objectHavingMethod);
    // Forgets everything registered for the object, its own methods included.
    static void ClearSubscription(const IEventNotifyObject* object);

private:
    static void addActionInCache(const IEventNotifyObject* object, const std::string& eventName,
                                 const IEventNotifyObject& holder, std::function<void()> action);
};

} // namespace KesUtil::EventNotifyer
