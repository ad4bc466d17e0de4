#pragma once

#include <string_view>

namespace KesUtil::ServiceSdk {

// What the service's dependency check found: available, or the reason it cannot run.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

std::string_view DependencyStatusName(DependencyStatus status);

} // namespace KesUtil::ServiceSdk
