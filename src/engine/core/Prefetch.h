#pragma once

namespace engine {

// Asks for the first two cache lines at `at` ahead of reading them. The walks over components and
// colliders use it on the member a few places on: those lie wherever they were made, so a walk
// would otherwise wait on memory at each one in turn, where asked ahead the loads overlap.
inline void PrefetchTwoLines(const void* at) {
    __builtin_prefetch(at);
    __builtin_prefetch(static_cast<const char*>(at) + 64);
}

} // namespace engine
