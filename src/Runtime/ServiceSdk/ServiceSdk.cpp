/*
 * Keeps one process-wide service pointer behind a mutex, which each access goes through.
 */
#include "Runtime/ServiceSdk/ServiceSdk.h"

#include "Runtime/ServiceSdk/LocalServiceSdk.h"

#include <mutex>

namespace KesUtil::ServiceSdk {

namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<IServiceSdk> service;
};

Installed& Slot() {
    static Installed installed;
    return installed;
}

} // namespace

std::shared_ptr<IServiceSdk> ServiceSdk::Current() {
    Installed& slot = Slot();
    std::lock_guard lock(slot.mutex);
    // Made under the lock, so threads that arrive together at an empty slot get the same service.
    if (!slot.service) slot.service = std::make_shared<LocalServiceSdk>(LocalServiceSettings{});
    return slot.service;
}

void ServiceSdk::Install(std::shared_ptr<IServiceSdk> service) {
    Installed& slot = Slot();
    std::lock_guard lock(slot.mutex);
    // Callers that still hold the former service share its ownership and keep it alive.
    slot.service = std::move(service);
}

void ServiceSdk::Reset() {
    Install(nullptr);
}

} // namespace KesUtil::ServiceSdk
