#pragma once

#include "Runtime/EventNotifyer/MarkedEventMethod.h"

#include <memory>
#include <vector>

namespace KesUtil::EventNotifyer {

// An object that sends or handles named events. Its marked methods are what MarkedEventMethods
// lists: a derived class appends its own to those of its base, so inherited markers count.
//
// Registrations hold the object's address; a handler whose object is gone is skipped, and the
// registrations of a notifying object end with it, so that an object made later at the same
// address inherits none of them.
class IEventNotifyObject {
public:
    IEventNotifyObject() = default;
    // A copy is another object: it shares no registration with the original.
    IEventNotifyObject(const IEventNotifyObject&) : IEventNotifyObject() {}
    IEventNotifyObject& operator=(const IEventNotifyObject&) { return *this; }
    virtual ~IEventNotifyObject();

    virtual std::vector<MarkedEventMethod> MarkedEventMethods() { return {}; }

    // Expires when the object is destroyed.
    std::weak_ptr<const void> LifeToken() const { return life; }

private:
    std::shared_ptr<const void> life = std::make_shared<char>(0);
};

} // namespace KesUtil::EventNotifyer
