#pragma once

#include "engine/tasks/AsyncSemaphore.h"

#include <memory>

namespace Orin::VestaPatch {

// Gives a permit back to the semaphore that granted it, however the download that held it ends.
struct PermitReturn {
    std::shared_ptr<engine::AsyncSemaphore> semaphore;
    ~PermitReturn() { semaphore->Release(); }
};

} // namespace Orin::VestaPatch
