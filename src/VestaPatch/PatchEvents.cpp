/*
 * Holds one analytics binding for the whole process behind a mutex and forwards events to it.
 */
#include "VestaPatch/PatchEvents.h"

#include <mutex>

namespace Orin::VestaPatch {

namespace {

struct Binding {
    std::mutex mutex;
    std::shared_ptr<IPatchAnalytics> analytics;
};

Binding& TheBinding() {
    static Binding binding;
    return binding;
}

} // namespace

void PatchEvents::Install(std::shared_ptr<IPatchAnalytics> analytics) {
    std::lock_guard lock(TheBinding().mutex);
    TheBinding().analytics = std::move(analytics);
}

void PatchEvents::Send(const std::string& name, IPatchAnalytics::Parameters parameters) {
    // The binding is copied under the lock and called outside it, so a handler may itself call
    // Send or Install, and a replaced binding lives until its call ends.
    std::shared_ptr<IPatchAnalytics> analytics;
    {
        std::lock_guard lock(TheBinding().mutex);
        analytics = TheBinding().analytics;
    }
    if (!analytics) return;
    parameters.insert(parameters.begin(), {"sessionTime", analytics->SessionTime()});
    analytics->Event(name, parameters);
}

} // namespace Orin::VestaPatch
