#pragma once

#include "Runtime/EventNotifyer/SubscribeEventAttribute.h"

#include <functional>
#include <vector>

namespace KesUtil::EventNotifyer {

// One method of an object with its event markers, bound to the object and called without
// arguments. A method may carry several markers, also two with the same event name (it then runs
// once per marker).
struct MarkedEventMethod {
    std::vector<SubscribeEventAttribute> markers;
    std::function<void()> call;
};

} // namespace KesUtil::EventNotifyer
