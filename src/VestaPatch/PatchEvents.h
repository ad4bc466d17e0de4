#pragma once

#include "VestaPatch/IPatchAnalytics.h"

#include <memory>
#include <string>

namespace Orin::VestaPatch {

// The package's analytics events: each goes to the installed binding with "sessionTime" first,
// then its own parameters. Without a binding nothing is sent.
class PatchEvents {
public:
    static void Install(std::shared_ptr<IPatchAnalytics> analytics);
    static void Send(const std::string& name, IPatchAnalytics::Parameters parameters = {});
};

} // namespace Orin::VestaPatch
