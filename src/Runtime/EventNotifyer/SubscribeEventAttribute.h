#pragma once

#include <functional>
#include <string>
#include <utility>

namespace KesUtil::EventNotifyer {

class IEventNotifyObject;

// Marks a method as a handler of one named event. Without a target type the method handles the
// events its own object sends; with one it handles those of another object of that type or of a
// type derived from it, once registered against that object (EventNotifyer::SubscribeByAttribute).
class SubscribeEventAttribute {
public:
    explicit SubscribeEventAttribute(std::string eventName) : eventName(std::move(eventName)) {}

    const std::string& EventName() const { return eventName; }

    // The notifier type T.
    template <class T> SubscribeEventAttribute& SetTargetType() {
        isTargetType = [](const IEventNotifyObject& notifier) { return dynamic_cast<const T*>(&notifier) != nullptr; };
        return *this;
    }
    bool HasTargetType() const { return static_cast<bool>(isTargetType); }
    // Whether the notifier is of the target type or of a type derived from it; false without one.
    bool IsTargetType(const IEventNotifyObject& notifier) const { return isTargetType && isTargetType(notifier); }

private:
    std::string eventName;
    std::function<bool(const IEventNotifyObject&)> isTargetType;
};

} // namespace KesUtil::EventNotifyer
