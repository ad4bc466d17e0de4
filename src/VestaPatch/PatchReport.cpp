/*
 * Copies the four progress numbers under one lock, so they match each other.
 */
#include "VestaPatch/PatchReport.h"

namespace Orin::VestaPatch {

PatchReport::Progress PatchReport::ReadProgress() const {
    std::lock_guard guard(lock);
    return {PatchedSize, TotalSize, CurrentFileCount, MaxFileCount};
}

} // namespace Orin::VestaPatch
