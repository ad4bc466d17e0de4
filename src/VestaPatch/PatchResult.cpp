/*
 * Names a patch result by its position in a table, so the table must keep the order of the enum's
 * values.
 */
#include "VestaPatch/PatchResult.h"

#include <array>

namespace Orin::VestaPatch {

const char* PatchResultName(PatchResult result) {
    static constexpr std::array<const char*, 10> Names = {
        "None",
        "Collected",
        "Success",
        "Patching",
        "Failure_OutOfDate",
        "Failure_NotFoundDeployData",
        "Failure_NotFoundChannel",
        "Failure_NotFoundServerPatchData",
        "Failure_BundleDownloadFailure",
        "Failure_WriteFailure",
    };
    // A negative value turns into a huge index here and so ends as "Unknown".
    const auto index = static_cast<std::size_t>(result);
    return index < Names.size() ? Names[index] : "Unknown";
}

} // namespace Orin::VestaPatch
