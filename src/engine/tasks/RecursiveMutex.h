#pragma once

#include <mutex>

namespace engine {

// A lock that the thread holding it may take again (nested calls into a locked service).
using RecursiveMutex = std::recursive_mutex;
using RecursiveLock = std::lock_guard<std::recursive_mutex>;

} // namespace engine
