#pragma once

#include "Runtime/ServiceSdk/IServiceSdk.h"

#include <memory>

namespace KesUtil::ServiceSdk {

// Where the framework finds the outside service: the local service of this install unless another
// one (a test's scripted double) was installed. Any thread.
class ServiceSdk {
public:
    // The installed service; the first call without one installs a LocalServiceSdk with the
    // default settings.
    static std::shared_ptr<IServiceSdk> Current();
    static void Install(std::shared_ptr<IServiceSdk> service);
    // Forgets the installed service; the next Current makes a new local one.
    static void Reset();
};

} // namespace KesUtil::ServiceSdk
