#pragma once

#include "Runtime/StateMachine/SubscribeStateAttribute.h"

#include <functional>
#include <vector>

namespace KesUtil::StateMachine {

// One method of a subscriber object with its state markers, bound to the object. A subscriber
// lists its marked methods (its own and the ones it inherits) from a member function
//     std::vector<MarkedMethod> MarkedMethods();
// which is what StateMachine::SubscribeByAttribute walks.
struct MarkedMethod {
    std::vector<SubscribeStateAttribute> markers;
    std::function<void()> call;
};

} // namespace KesUtil::StateMachine
