#pragma once

#include "Runtime/AdNetwork/IAdNetwork.h"

#include <memory>

namespace KesUtil::AdNetwork {

// Where the framework finds the ad network: the local one of this install unless another (a
// test's scripted double) was installed. Main thread.
class AdNetwork {
public:
    // The installed network; the first call without one installs a LocalAdNetwork with the
    // current settings.
    static std::shared_ptr<IAdNetwork> Current();
    static void Install(std::shared_ptr<IAdNetwork> network);
    // Forgets the installed network; the next Current makes a new local one.
    static void Reset();
};

} // namespace KesUtil::AdNetwork
