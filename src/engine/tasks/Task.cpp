/*
 * Builds an already succeeded task, so awaiting it never suspends.
 */
#include "engine/tasks/Task.h"

namespace engine {

Task<void> CompletedTask() {
    auto s = std::make_shared<detail::TaskState<void>>();
    s->TrySucceed();
    return Task<void>(std::move(s));
}

} // namespace engine
