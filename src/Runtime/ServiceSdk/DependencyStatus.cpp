/*
 * Turns a dependency status into its name by indexing a table kept in the enum's order.
 */
#include "Runtime/ServiceSdk/DependencyStatus.h"

#include <iterator>

namespace KesUtil::ServiceSdk {

namespace {

constexpr std::string_view Names[] = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdateRequired",
    "UnavailableUpdating", "UnavailableOther",
};

} // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    auto index = static_cast<std::size_t>(status);
    // A negative value casts to a huge index, so it takes the fallback too.
    return index < std::size(Names) ? Names[index] : "UnavailableOther";
}

} // namespace KesUtil::ServiceSdk
