#pragma once

#include <cstdint>

namespace Orin::VestaPatch {

enum class PatchResult : std::int32_t {
    None = 0,
    // The collection found bundles to fetch or to delete.
    Collected = 1,
    // Nothing to do, or the patch run finished.
    Success = 2,
    Patching = 3,
    // The device's patch data belongs to another build.
    Failure_OutOfDate = 4,
    Failure_NotFoundDeployData = 5,
    Failure_NotFoundChannel = 6,
    Failure_NotFoundServerPatchData = 7,
    // At least one bundle failed all its attempts in a patch round.
    Failure_BundleDownloadFailure = 8,
    // A bundle or a record could not be written to persistent storage (a full disk, a read-only
    // folder); what was stored before stays usable.
    Failure_WriteFailure = 9,
};

// "Success", "Failure_BundleDownloadFailure", ...
const char* PatchResultName(PatchResult result);

} // namespace Orin::VestaPatch
